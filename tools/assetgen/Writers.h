#pragma once
// File writers of the asset pack. Each returns false (and says why on stderr) on failure.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

using Bytes = std::vector<uint8_t>;

bool writeFile(const std::string& path, const Bytes& data);
bool writeFile(const std::string& path, const std::string& text);
// Creates every missing directory of the path's parent.
bool makeParentDirs(const std::string& path);

// PNG of a cairo image surface (straight alpha, no timestamps, so the bytes depend only on
// the pixels).
bool encodePng(cairo_surface_t* surface, Bytes& out);
// ".pvr.ccz": a zlib-compressed PVR v3 RGBA8888 texture behind the 16-byte "CCZ!" header.
bool encodePvrCcz(cairo_surface_t* surface, Bytes& out);
// Baseline JPEG of an opaque surface.
bool writeJpeg(const std::string& path, cairo_surface_t* surface, int quality);

// Straight-alpha RGBA rows, top to bottom, from a premultiplied ARGB32 surface.
Bytes surfaceToRgba(cairo_surface_t* surface);

// Apple XML property list of a dictionary whose values are texts.
std::string plistOfStrings(const std::vector<std::pair<std::string, std::string>>& entries);

// 16-bit PCM WAV.
Bytes encodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate);

}  // namespace assetgen
