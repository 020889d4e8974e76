// The data file's archive: round trips, interoperability with Info-ZIP, and refusal of
// damaged, oversized and wrongly decrypted entries.
#include <cstdio>

#include "DataFileTestSupport.h"
#include "GameDataMananger.h"
#include "RequiredTool.h"
#include "tests/SkipOnWeb.h"
#include "zipUtility.h"

namespace {

const char* const kPassword = "com.example.test";

// Standard output of a shell command, and its exit status.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    status = ::pclose(pipe);
    return out;
}

class ZipUtilityTest : public datafile_test::TempDirFixture {
protected:
    bool writeArchive(const std::string& name, const std::string& text, const char* password) {
        zipUtility* zip = zipUtility::create();
        bool ok = zip->createZipFile(path(name).c_str(), password) &&
                  zip->addFileToZipWithMemory(text.data(), text.size(), name.c_str());
        return zip->closeZipFile() && ok;
    }
    bool readArchive(const std::string& name, const char* password, std::string& text) {
        zipUtility* zip = zipUtility::create();
        bool ok = zip->unzipOpenFile(path(name).c_str(), password) && zip->unzipFileToMemory(text);
        zip->unzipCloseFile();
        return ok;
    }
};

TEST_F(ZipUtilityTest, EntriesRoundTripWithAndWithoutPassword) {
    std::string large;
    for (int i = 0; i < 5000; ++i) large += "<Key>" + std::to_string(i * 7919) + "</Key>\n";
    struct Case {
        const char* password;
        std::string text;
    } cases[] = {{kPassword, "short"}, {kPassword, large}, {"", large}, {kPassword, ""}};
    for (const Case& c : cases) {
        ASSERT_TRUE(writeArchive("a.zip", c.text, c.password));
        std::string text;
        EXPECT_TRUE(readArchive("a.zip", c.password, text)) << c.password << c.text.size();
        EXPECT_EQ(text, c.text);
    }
    std::string text;
    ASSERT_TRUE(writeArchive("a.zip", large, kPassword));
    EXPECT_FALSE(readArchive("a.zip", "wrong", text));
    EXPECT_FALSE(readArchive("a.zip", "", text));  // encrypted, no password
    EXPECT_TRUE(text.empty());
}

TEST_F(ZipUtilityTest, DamagedOrTruncatedArchivesAreRefused) {
    std::string large;
    for (int i = 0; i < 2000; ++i) large += std::to_string(i * 31) + ";";
    ASSERT_TRUE(writeArchive("a.zip", large, kPassword));
    const std::string good = readRaw("a.zip");
    std::string text;
    // A flipped byte in the compressed data, a cut at the end, a cut in the middle, nothing.
    std::string flipped = good;
    flipped[80] ^= 0x01;
    for (const std::string& bytes : {flipped, good.substr(0, good.size() - 10),
                                     good.substr(0, good.size() / 2), std::string()}) {
        writeRaw("a.zip", bytes);
        EXPECT_FALSE(readArchive("a.zip", kPassword, text)) << bytes.size();
        EXPECT_TRUE(text.empty());
    }
    EXPECT_FALSE(readArchive("missing.zip", kPassword, text));
}

TEST_F(ZipUtilityTest, FailedAddLeavesTheFileAsItWas) {
    ASSERT_TRUE(writeArchive("a.zip", "kept", kPassword));
    const std::string before = readRaw("a.zip");
    zipUtility* zip = zipUtility::create();
    ASSERT_TRUE(zip->createZipFile(path("a.zip").c_str(), kPassword));
    std::string tooLarge(zipUtility::kMaxEntryBytes + 1, 'x');
    EXPECT_FALSE(zip->addFileToZipWithMemory(tooLarge.data(), tooLarge.size(), "a.zip"));
    EXPECT_FALSE(zip->closeZipFile());
    EXPECT_EQ(readRaw("a.zip"), before);
}

TEST_F(ZipUtilityTest, GameDataFileReadsWithInfoZipUnzip) {
    SKIP_ON_WEB("shell");
    REQUIRE_TOOL("unzip");
    GameDataMananger* manager = GameDataMananger::createWithDirectory(dir_, kPassword, "1.0");
    ASSERT_TRUE(manager->setStringForKey("Game_Settings", "On"));
    ASSERT_TRUE(manager->flushSaves());
    int status = 0;
    std::string text =
        run("unzip -P '" + std::string(kPassword) + "' -p '" + path("GameData_1_0_0_4.xml") + "'",
            status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text, "<?1.0?>\n<Root>\n    <Game_Settings>On</Game_Settings>\n</Root>\n");
    std::string listing = run("unzip -Z -v '" + path("GameData_1_0_0_4.xml") + "'", status);
    EXPECT_NE(listing.find("GameData_1_0_0_4.xml"), std::string::npos);  // the entry's name
    EXPECT_NE(listing.find("encrypted"), std::string::npos);
    EXPECT_NE(listing.find("maximum"), std::string::npos);  // the flags of deflate level 9
}

TEST_F(ZipUtilityTest, InfoZipArchiveOpensInTheGame) {
    SKIP_ON_WEB("shell");
    REQUIRE_TOOL("zip");
    std::string document = "<?1.0?>\n<Root>\n";
    for (int i = 0; i < 200; ++i)
        document += "    <K" + std::to_string(i) + ">v</K" + std::to_string(i) + ">\n";
    document += "    <C>1234</C>\n</Root>\n";
    // Deflated, and a document too small to compress (Info-ZIP stores it).
    for (const std::string& text : {document, std::string("<R><C>1</C></R>")}) {
        writeRaw("doc.xml", text);
        std::remove(path("GameData_1_0_0_3.xml").c_str());
        int status = 0;
        run("cd '" + dir_ + "' && zip -q -9 -P '" + kPassword +
                "' GameData_1_0_0_3.xml doc.xml && rm doc.xml",
            status);
        ASSERT_EQ(status, 0);
        GameDataOperate* doc = GameDataOperate::create();
        ASSERT_TRUE(doc->openFileWithAppID(path("GameData_1_0_0_3.xml").c_str(), kPassword, false));
        EXPECT_EQ(doc->getStringForKey("C", ""), text == document ? "1234" : "1");
    }
}

TEST_F(ZipUtilityTest, OversizedEntryIsRefusedWhateverItDeclares) {
    SKIP_ON_WEB("shell");
    REQUIRE_TOOL("zip");
    writeRaw("big.xml", std::string(zipUtility::kMaxEntryBytes + 1, ' '));
    int status = 0;
    run("cd '" + dir_ + "' && zip -q -9 big.zip big.xml", status);
    ASSERT_EQ(status, 0);
    std::string text;
    EXPECT_FALSE(readArchive("big.zip", "", text));
    EXPECT_TRUE(text.empty());
}

}  // namespace
