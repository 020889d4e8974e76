#include "PkwareCrypt.h"

#include <zlib.h>

#include <random>

namespace {

// One step of the CRC-32 register, through zlib's 32-bit table.
uint32_t crcStep(uint32_t crc, uint8_t byte) {
    static const z_crc_t* const table = get_crc_table();
    return static_cast<uint32_t>(table[(crc ^ byte) & 0xffu]) ^ (crc >> 8);
}

}  // namespace

PkwareCrypt::PkwareCrypt(const std::string& password) {
    for (unsigned char c : password) updateKeys(c);
}

uint8_t PkwareCrypt::keyStreamByte() const {
    uint32_t temp = (key2_ | 2u) & 0xffffu;
    return static_cast<uint8_t>(((temp * (temp ^ 1u)) >> 8) & 0xffu);
}

void PkwareCrypt::updateKeys(uint8_t plain) {
    key0_ = crcStep(key0_, plain);
    key1_ = (key1_ + (key0_ & 0xffu)) * 134775813u + 1u;
    key2_ = crcStep(key2_, static_cast<uint8_t>(key1_ >> 24));
}

uint8_t PkwareCrypt::encryptByte(uint8_t plain) {
    uint8_t cipher = plain ^ keyStreamByte();
    updateKeys(plain);
    return cipher;
}

uint8_t PkwareCrypt::decryptByte(uint8_t cipher) {
    uint8_t plain = cipher ^ keyStreamByte();
    updateKeys(plain);
    return plain;
}

std::string PkwareCrypt::encrypt(const std::string& data, const std::string& password,
                                 uint8_t checkByte) {
    // One generator per thread: the background writer encrypts too.
    static thread_local std::mt19937 random{std::random_device{}()};
    std::string out;
    out.reserve(kHeaderSize + data.size());
    PkwareCrypt keys(password);
    for (std::size_t i = 0; i + 1 < kHeaderSize; ++i) {
        out.push_back(static_cast<char>(keys.encryptByte(static_cast<uint8_t>(random()))));
    }
    out.push_back(static_cast<char>(keys.encryptByte(checkByte)));
    for (unsigned char c : data) out.push_back(static_cast<char>(keys.encryptByte(c)));
    return out;
}

bool PkwareCrypt::decrypt(const std::string& data, const std::string& password, uint8_t checkByte,
                          std::string& out) {
    out.clear();
    if (data.size() < kHeaderSize) return false;
    PkwareCrypt keys(password);
    uint8_t last = 0;
    for (std::size_t i = 0; i < kHeaderSize; ++i) {
        last = keys.decryptByte(static_cast<uint8_t>(data[i]));
    }
    if (last != checkByte) return false;
    out.reserve(data.size() - kHeaderSize);
    for (std::size_t i = kHeaderSize; i < data.size(); ++i) {
        out.push_back(static_cast<char>(keys.decryptByte(static_cast<uint8_t>(data[i]))));
    }
    return true;
}
