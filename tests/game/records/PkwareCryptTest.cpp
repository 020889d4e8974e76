// Traditional zip encryption: both directions, the check byte, and the header layout.
#include <gtest/gtest.h>

#include "PkwareCrypt.h"

namespace {

TEST(PkwareCryptTest, DecryptsWhatItEncrypts) {
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    struct Case {
        std::string password;
        std::string data;
    } cases[] = {{"com.example.blackjack", "hello"},
                 {"", "empty password"},
                 {"\xff\x80 high bytes", binary},
                 {"p", ""}};
    for (const Case& c : cases) {
        std::string encrypted = PkwareCrypt::encrypt(c.data, c.password, 0xA7);
        ASSERT_EQ(encrypted.size(), c.data.size() + PkwareCrypt::kHeaderSize);
        EXPECT_NE(encrypted.substr(PkwareCrypt::kHeaderSize), c.data.empty() ? "x" : c.data);
        std::string plain;
        EXPECT_TRUE(PkwareCrypt::decrypt(encrypted, c.password, 0xA7, plain)) << c.password;
        EXPECT_EQ(plain, c.data);
        EXPECT_FALSE(PkwareCrypt::decrypt(encrypted, c.password, 0xA8, plain));
    }
}

TEST(PkwareCryptTest, WrongPasswordNeverGivesThePlainText) {
    const std::string data = "<Root><Cash>500</Cash></Root>";
    for (int i = 0; i < 64; ++i) {
        std::string encrypted = PkwareCrypt::encrypt(data, "right", 0x12);
        std::string plain;
        bool ok = PkwareCrypt::decrypt(encrypted, "wrong", 0x12, plain);
        EXPECT_TRUE(!ok || plain != data);
    }
}

TEST(PkwareCryptTest, ShortInputIsRefused) {
    std::string plain = "left";
    EXPECT_FALSE(PkwareCrypt::decrypt(std::string(11, 'x'), "p", 0, plain));
    EXPECT_TRUE(plain.empty());
}

// A vector worked out independently from the published algorithm: keys stay 32 bits wide.
TEST(PkwareCryptTest, KeyStreamMatchesTheTraditionalAlgorithm) {
    const std::string plain = "Blackjack 21!";
    const std::string expected = "\x8a\x7a\x62\x20\x4a\x57\x1e\xc3\x2c\xf3\xf5\x75\xe2";
    PkwareCrypt encrypting("secret");
    PkwareCrypt decrypting("secret");
    std::string cipher, back;
    for (char c : plain) cipher.push_back(static_cast<char>(encrypting.encryptByte(c)));
    for (char c : cipher) back.push_back(static_cast<char>(decrypting.decryptByte(c)));
    EXPECT_EQ(cipher, expected);
    EXPECT_EQ(back, plain);
}

}  // namespace
