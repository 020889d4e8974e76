#pragma once
// Traditional PKWARE zip encryption ("ZipCrypto"), with 32-bit keys.
//
// The packaged minizip cannot be used for this: its crypt.h reads zlib's 32-bit CRC table
// through `unsigned long` pointers, which gives wrong keys on 64-bit machines, and it is
// built without decryption. The archive code therefore writes and reads entries raw through
// minizip and encrypts and decrypts them here.
//
// An encrypted entry's data is a 12-byte header followed by the encrypted compressed bytes.
// The header is random except its last byte, the check byte: the high byte of the entry's
// CRC-32, or the high byte of its DOS time when the entry uses a data descriptor (flag bit 3).
#include <cstddef>
#include <cstdint>
#include <string>

class PkwareCrypt {
public:
    static constexpr std::size_t kHeaderSize = 12;

    // Keys initialised from the password.
    explicit PkwareCrypt(const std::string& password);

    uint8_t encryptByte(uint8_t plain);
    uint8_t decryptByte(uint8_t cipher);

    // Header (11 random bytes and `checkByte`) followed by `data`, all encrypted.
    static std::string encrypt(const std::string& data, const std::string& password,
                               uint8_t checkByte);
    // Decrypts header and data. False when the decrypted check byte is not `checkByte`
    // (a wrong password, or data that is not encrypted) or the input is shorter than a header.
    static bool decrypt(const std::string& data, const std::string& password, uint8_t checkByte,
                        std::string& out);

private:
    uint8_t keyStreamByte() const;
    void updateKeys(uint8_t plain);

    uint32_t key0_ = 0x12345678u;
    uint32_t key1_ = 0x23456789u;
    uint32_t key2_ = 0x34567890u;
};
