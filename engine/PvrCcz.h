#pragma once
// The ".pvr.ccz" texture format: a 16-byte header ("CCZ!", uint16 compression 0 = zlib,
// uint16 version, uint32 reserved, uint32 inflated length; big-endian) followed by a zlib
// stream that inflates to a PVR texture. Version 3 PVR (RGBA8888) and version 2 PVR
// (RGBA8888) are read; version 3 RGBA8888 is written, premultiplied and flagged so.
//
// Images come out with straight alpha. Pixels are taken as premultiplied when the PVR v3
// header says so, or when the caller says every PVR texture is (`Premultiplied::Always`:
// older tools wrote premultiplied pixels without setting the flag).
#include <cstdint>
#include <vector>

#include "engine/Image.h"

namespace eng {

namespace pvrccz {

// Inflated PVR data larger than this is treated as damaged.
constexpr std::size_t kMaxInflatedSize = 64u << 20;

enum class Premultiplied { AsFlagged, Always };

// Decodes .pvr.ccz bytes into `image`. On damaged input it logs and returns false, leaving
// the image empty.
bool decode(const uint8_t* data, std::size_t size, Image& image,
            Premultiplied premultiplied = Premultiplied::AsFlagged);
// Decodes uncompressed PVR (v2 or v3) bytes.
bool decodePvr(const uint8_t* data, std::size_t size, Image& image,
               Premultiplied premultiplied = Premultiplied::AsFlagged);
// Encodes the picture as .pvr.ccz (PVR v3, RGBA8888, premultiplied alpha); empty for an empty
// image. Decoding gives the picture back up to the rounding premultiplying brings at low
// alpha (fully transparent pixels come back as transparent black).
std::vector<uint8_t> encode(const Image& image);

}  // namespace pvrccz

}  // namespace eng
