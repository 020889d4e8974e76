#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {

namespace {
// Pictures larger than this on either side are treated as damaged.
constexpr int kMaxSide = 16384;

// SDL_image keeps its loaders' state in unguarded globals: one decode at a time, whichever
// thread asks (the texture cache decodes ahead on a worker).
std::mutex& decodeMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

Image::Image(int width, int height, Color4B fill) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::initWithData(const uint8_t* data, std::size_t size) {
    *this = Image();
    if (!data || size == 0 || size > 0x7fffffff) {
        log("Image: no data to decode");
        return false;
    }
    SDL_Surface* loaded = nullptr;
    {
        std::lock_guard<std::mutex> lock(decodeMutex());
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
        loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    }
    if (!loaded) {
        log("Image: cannot decode picture: %s", IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Image: cannot convert picture: %s", SDL_GetError());
        return false;
    }
    bool ok = rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide;
    if (ok) {
        width_ = rgba->w;
        height_ = rgba->h;
        pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < height_; ++y) {
            std::memcpy(&pixels_[static_cast<std::size_t>(y) * width_ * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<std::size_t>(width_) * 4);
        }
        SDL_UnlockSurface(rgba);
    } else {
        log("Image: picture size %dx%d out of range", rgba->w, rgba->h);
    }
    SDL_FreeSurface(rgba);
    return ok;
}

void Image::releaseThreadState() {
    SDL_TLSCleanup();
}

bool Image::initWithFile(const std::string& filename) {
    std::vector<uint8_t> data = FileUtils::getInstance()->getFileData(filename);
    if (data.empty()) {
        *this = Image();
        return false;
    }
    if (!initWithData(data.data(), data.size())) {
        log("Image: damaged picture file %s", filename.c_str());
        return false;
    }
    return true;
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
    *this = Image();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        log("Image: raw pixels do not match %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

bool Image::savePng(const std::string& path) const {
    if (isEmpty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // SDL only reads the pixels here, the cast does not lead to a write.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                           32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot wrap pixels: %s", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("Image: cannot save %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng
