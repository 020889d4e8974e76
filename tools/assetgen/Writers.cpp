#include "Writers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace assetgen {

bool makeParentDirs(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        const std::string dir = path.substr(0, i);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.c_str(),
                         std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool writeFile(const std::string& path, const Bytes& data) {
    if (!makeParentDirs(path)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

bool writeFile(const std::string& path, const std::string& text) {
    return writeFile(path, Bytes(text.begin(), text.end()));
}

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void putBe32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

void putLe32(Bytes& b, uint32_t v) {
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<uint8_t>(v >> s));
}

void putLe16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

bool encodePng(cairo_surface_t* surface, Bytes& out) {
    out.clear();
    return cairo_surface_write_to_png_stream(surface, appendBytes, &out) == CAIRO_STATUS_SUCCESS;
}

Bytes surfaceToRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bytes rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            o[0] = static_cast<uint8_t>(r);
            o[1] = static_cast<uint8_t>(g);
            o[2] = static_cast<uint8_t>(b);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return rgba;
}

bool encodePvrCcz(cairo_surface_t* surface, Bytes& out) {
    const uint32_t w = static_cast<uint32_t>(cairo_image_surface_get_width(surface));
    const uint32_t h = static_cast<uint32_t>(cairo_image_surface_get_height(surface));
    Bytes pvr;
    putLe32(pvr, 0x03525650);  // version
    putLe32(pvr, 0);           // flags
    // Pixel format: channel names in the low word, bits per channel in the high word.
    pvr.insert(pvr.end(), {'r', 'g', 'b', 'a', 8, 8, 8, 8});
    putLe32(pvr, 0);  // colour space
    putLe32(pvr, 0);  // channel type
    putLe32(pvr, h);
    putLe32(pvr, w);
    putLe32(pvr, 1);  // depth
    putLe32(pvr, 1);  // surfaces
    putLe32(pvr, 1);  // faces
    putLe32(pvr, 1);  // mipmaps
    putLe32(pvr, 0);  // metadata size
    const Bytes rgba = surfaceToRgba(surface);
    pvr.insert(pvr.end(), rgba.begin(), rgba.end());

    uLongf packedSize = compressBound(static_cast<uLong>(pvr.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, pvr.data(), static_cast<uLong>(pvr.size()), 6) !=
        Z_OK)
        return false;
    packed.resize(packedSize);

    out.clear();
    out.insert(out.end(), {'C', 'C', 'Z', '!'});
    out.insert(out.end(), {0, 0, 0, 2});  // compression zlib, version 2 (big-endian)
    putBe32(out, 0);                      // reserved
    putBe32(out, static_cast<uint32_t>(pvr.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return true;
}

bool writeJpeg(const std::string& path, cairo_surface_t* surface, int quality) {
    if (!makeParentDirs(path)) return false;
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    Bytes rgba = surfaceToRgba(surface);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        std::fprintf(stderr, "assetgen: %s\n", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SaveJPG(s, path.c_str(), quality) == 0;
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

namespace {

std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '&':
                o += "&amp;";
                break;
            case '<':
                o += "&lt;";
                break;
            case '>':
                o += "&gt;";
                break;
            default:
                o += c;
        }
    }
    return o;
}

}  // namespace

std::string plistOfStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string o =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& e : entries)
        o += "    <key>" + xmlEscape(e.first) + "</key>\n    <string>" + xmlEscape(e.second) +
             "</string>\n";
    o += "</dict>\n</plist>\n";
    return o;
}

Bytes encodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    Bytes b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    putLe32(b, 36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe32(b, 16);
    putLe16(b, 1);  // PCM
    putLe16(b, static_cast<uint16_t>(channels));
    putLe32(b, static_cast<uint32_t>(sampleRate));
    putLe32(b, static_cast<uint32_t>(sampleRate * channels * 2));
    putLe16(b, static_cast<uint16_t>(channels * 2));
    putLe16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    putLe32(b, dataSize);
    for (int16_t s : samples) putLe16(b, static_cast<uint16_t>(s));
    return b;
}

}  // namespace assetgen
