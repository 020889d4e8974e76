#pragma once
// An RGBA8 picture with straight (not premultiplied) alpha, rows top to bottom.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Image {
public:
    Image() = default;
    // A width x height picture filled with `fill`.
    Image(int width, int height, Color4B fill = Color4B(0, 0, 0, 0));

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // 4 bytes per pixel, r g b a, width * 4 bytes per row.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    std::vector<uint8_t>& getPixels() { return pixels_; }
    // Pixel access with (0, 0) at the top-left; out of range reads transparent black and
    // writes are ignored.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    // Decodes PNG or JPEG bytes (the format is detected from the content). On damaged bytes
    // it logs and returns false, leaving the image empty.
    bool initWithData(const uint8_t* data, std::size_t size);
    // Frees what the decoder keeps for the calling thread (SDL's error text). A thread of its
    // own that decoded pictures calls it before it ends.
    static void releaseThreadState();
    // Reads the file through FileUtils (an asset name or an absolute path).
    bool initWithFile(const std::string& filename);
    // Takes over raw RGBA8 pixels; false (and empty) when the size does not match.
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba);

    // Writes the picture as a PNG file at `path` (not searched). False (and a log line) on
    // failure or when the image is empty.
    bool savePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
