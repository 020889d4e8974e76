#include "engine/PvrCcz.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace eng {
namespace pvrccz {

namespace {

constexpr std::size_t kCczHeaderSize = 16;
constexpr std::size_t kPvrHeaderSize = 52;  // both versions
constexpr uint32_t kPvr3Magic = 0x03525650;
constexpr uint32_t kPvr2Tag = 0x21525650;  // "PVR!"
constexpr uint32_t kPvr2FormatMask = 0xff;
constexpr uint32_t kPvr2Rgba8888 = 0x12;
constexpr uint32_t kPvr3Premultiplied = 0x02;
// Channel names 'r','g','b','a' in the low word, 8 bits each in the high word.
constexpr uint64_t kPvr3Rgba8888 = 0x0808080861626772ull;
constexpr uint32_t kMaxSide = 16384;

uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t be16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
uint64_t le64(const uint8_t* p) {
    return uint64_t(le32(p + 4)) << 32 | le32(p);
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) out.push_back(uint8_t(v >> shift));
}

// Copies width x height RGBA8 pixels that start at `offset` in data, when they are all there.
bool takePixels(const uint8_t* data, std::size_t size, std::size_t offset, uint32_t width,
                uint32_t height, bool premultiplied, Image& image) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        log("pvr: texture size %ux%u out of range", width, height);
        return false;
    }
    std::size_t bytes = std::size_t(width) * height * 4;
    if (offset > size || size - offset < bytes) {
        log("pvr: pixel data is short (%zu bytes for %ux%u)", size - std::min(offset, size), width,
            height);
        return false;
    }
    std::vector<uint8_t> pixels(data + offset, data + offset + bytes);
    if (premultiplied) {
        for (std::size_t i = 0; i < bytes; i += 4) {
            unsigned a = pixels[i + 3];
            for (int c = 0; c < 3; ++c) {
                pixels[i + c] =
                    a == 0 ? 0 : uint8_t(std::min(255u, (pixels[i + c] * 255u + a / 2) / a));
            }
        }
    }
    return image.initWithRawData(int(width), int(height), std::move(pixels));
}

bool decodePvr3(const uint8_t* data, std::size_t size, Image& image, bool assumePremultiplied) {
    uint32_t flags = le32(data + 4);
    uint64_t format = le64(data + 8);
    uint32_t height = le32(data + 24);
    uint32_t width = le32(data + 28);
    uint32_t metadataSize = le32(data + 48);
    if (format != kPvr3Rgba8888) {
        log("pvr: unsupported v3 pixel format 0x%016llx", static_cast<unsigned long long>(format));
        return false;
    }
    if (metadataSize > size - kPvrHeaderSize) {
        log("pvr: metadata length %u exceeds the data", metadataSize);
        return false;
    }
    return takePixels(data, size, kPvrHeaderSize + metadataSize, width, height,
                      assumePremultiplied || (flags & kPvr3Premultiplied) != 0, image);
}

bool decodePvr2(const uint8_t* data, std::size_t size, Image& image, bool assumePremultiplied) {
    uint32_t height = le32(data + 4);
    uint32_t width = le32(data + 8);
    uint32_t flags = le32(data + 16);
    uint32_t dataLength = le32(data + 20);
    if ((flags & kPvr2FormatMask) != kPvr2Rgba8888) {
        log("pvr: unsupported v2 pixel format 0x%02x", flags & kPvr2FormatMask);
        return false;
    }
    if (dataLength > size - kPvrHeaderSize) {
        log("pvr: declared data length %u exceeds the data", dataLength);
        return false;
    }
    return takePixels(data, kPvrHeaderSize + dataLength, kPvrHeaderSize, width, height,
                      assumePremultiplied, image);
}

}  // namespace

bool decodePvr(const uint8_t* data, std::size_t size, Image& image, Premultiplied premultiplied) {
    bool assume = premultiplied == Premultiplied::Always;
    image = Image();
    if (!data || size < kPvrHeaderSize) {
        log("pvr: data too short for a header (%zu bytes)", size);
        return false;
    }
    if (le32(data) == kPvr3Magic) return decodePvr3(data, size, image, assume);
    if (le32(data) == kPvrHeaderSize && le32(data + 44) == kPvr2Tag) {
        return decodePvr2(data, size, image, assume);
    }
    log("pvr: unknown texture header");
    return false;
}

bool decode(const uint8_t* data, std::size_t size, Image& image, Premultiplied premultiplied) {
    image = Image();
    if (!data || size < kCczHeaderSize || std::memcmp(data, "CCZ!", 4) != 0) {
        log("pvr.ccz: not a CCZ file");
        return false;
    }
    uint16_t compression = be16(data + 4);
    uint16_t version = be16(data + 6);
    uint32_t inflatedSize = be32(data + 12);
    if (compression != 0) {
        log("pvr.ccz: unsupported compression %u", compression);
        return false;
    }
    if (version > 2) {
        log("pvr.ccz: unsupported version %u", version);
        return false;
    }
    if (inflatedSize == 0 || inflatedSize > kMaxInflatedSize) {
        log("pvr.ccz: declared length %u out of range", inflatedSize);
        return false;
    }
    std::vector<uint8_t> inflated(inflatedSize);
    uLongf produced = inflatedSize;
    uLong consumed = uLong(size - kCczHeaderSize);
    int rc = uncompress2(inflated.data(), &produced, data + kCczHeaderSize, &consumed);
    if (rc != Z_OK || produced != inflatedSize) {
        log("pvr.ccz: inflate failed (%s, %lu of %u bytes)",
            rc == Z_OK ? "length mismatch" : zError(rc), static_cast<unsigned long>(produced),
            inflatedSize);
        return false;
    }
    return decodePvr(inflated.data(), inflated.size(), image, premultiplied);
}

std::vector<uint8_t> encode(const Image& image) {
    if (image.isEmpty()) return {};
    std::vector<uint8_t> pvr;
    pvr.reserve(kPvrHeaderSize + image.getPixels().size());
    putLe32(pvr, kPvr3Magic);
    putLe32(pvr, kPvr3Premultiplied);
    putLe32(pvr, uint32_t(kPvr3Rgba8888));
    putLe32(pvr, uint32_t(kPvr3Rgba8888 >> 32));
    putLe32(pvr, 0);  // colour space: linear
    putLe32(pvr, 0);  // channel type: unsigned byte, normalised
    putLe32(pvr, uint32_t(image.getHeight()));
    putLe32(pvr, uint32_t(image.getWidth()));
    putLe32(pvr, 1);  // depth
    putLe32(pvr, 1);  // surfaces
    putLe32(pvr, 1);  // faces
    putLe32(pvr, 1);  // mipmap levels
    putLe32(pvr, 0);  // metadata size
    for (std::size_t i = 0; i < image.getPixels().size(); i += 4) {
        const uint8_t* p = &image.getPixels()[i];
        for (int c = 0; c < 3; ++c) pvr.push_back(uint8_t((p[c] * unsigned(p[3]) + 127) / 255));
        pvr.push_back(p[3]);
    }

    uLongf compressedSize = compressBound(uLong(pvr.size()));
    std::vector<uint8_t> out(kCczHeaderSize + compressedSize);
    if (compress2(out.data() + kCczHeaderSize, &compressedSize, pvr.data(), uLong(pvr.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        log("pvr.ccz: compression failed");
        return {};
    }
    out.resize(kCczHeaderSize + compressedSize);
    std::vector<uint8_t> header{'C', 'C', 'Z', '!', 0, 0, 0, 2};
    putBe32(header, 0);
    putBe32(header, uint32_t(pvr.size()));
    std::copy(header.begin(), header.end(), out.begin());
    return out;
}

}  // namespace pvrccz
}  // namespace eng
