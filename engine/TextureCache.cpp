#include "engine/TextureCache.h"

#include <algorithm>
#include <chrono>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PvrCcz.h"

namespace eng {

namespace {

// The browser build has no threads: there the frames decode ahead themselves.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDecodesOnWorker = false;
#else
constexpr bool kDecodesOnWorker = true;
#endif

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool TextureCache::loadImage(const std::string& path, Image& image) {
    return decode(path, FileUtils::getInstance()->getFileData(path), image);
}

bool TextureCache::decode(const std::string& path, const std::vector<uint8_t>& data, Image& image) {
    image = Image();
    if (data.empty()) return false;
    auto premultiplied = Texture2D::getPVRImagesHavePremultipliedAlpha()
                             ? pvrccz::Premultiplied::Always
                             : pvrccz::Premultiplied::AsFlagged;
    bool ok = endsWith(path, ".pvr.ccz")
                  ? pvrccz::decode(data.data(), data.size(), image, premultiplied)
                  : image.initWithData(data.data(), data.size());
    if (!ok) log("TextureCache: damaged picture %s", path.c_str());
    return ok;
}

void TextureCache::setPictureScale(int scale) {
    if (scale != 1 && scale != 2) {
        log("TextureCache: no picture set of scale %d, using 1", scale);
        scale = 1;
    }
    pictureScale_ = scale;
}

TextureCache::Source TextureCache::sourceOf(const std::string& path) const {
    if (pictureScale_ == 2) {
        const std::string detailed = kDetailedSetDirectory + path;
        if (FileUtils::getInstance()->isFileExist(detailed)) return {detailed, 2};
    }
    return {path, 1};
}

Texture2D* TextureCache::install(Decoded decoded, Renderer* renderer) {
    if (!decoded.ok) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(std::move(decoded.image), decoded.scale);
    if (!texture) return nullptr;
    textures_[decoded.path] = texture;
    if (renderer) renderer->prepare(*texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    // An empty name is never a picture; it would also wait on the idle worker's empty name.
    if (path.empty()) {
        log("TextureCache: a picture without a name");
        return nullptr;
    }
    if (Texture2D* cached = textureForKey(path)) return cached;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        auto queued = std::find_if(queued_.begin(), queued_.end(),
                                   [&](const Queued& q) { return q.path == path; });
        if (queued != queued_.end()) {
            // Not started yet: decoded here and now rather than after the pictures before it.
            Decoded decoded{path, queued->scale, Image(), false};
            const std::vector<uint8_t> data = std::move(queued->data);
            queued_.erase(queued);
            lock.unlock();
            decoded.ok = decode(path, data, decoded.image);
            return install(std::move(decoded), nullptr);
        }
        changed_.wait(lock, [&] { return decoding_ != path; });
        auto done = std::find_if(decoded_.begin(), decoded_.end(),
                                 [&](const Decoded& d) { return d.path == path; });
        if (done != decoded_.end()) {
            Decoded decoded = std::move(*done);
            decoded_.erase(done);
            lock.unlock();
            return install(std::move(decoded), nullptr);
        }
    }
    const Source source = sourceOf(path);
    Decoded decoded{path, source.scale, Image(), false};
    decoded.ok = loadImage(source.file, decoded.image);
    return install(std::move(decoded), nullptr);
}

void TextureCache::preloadImage(const std::string& path) {
    if (!Director::getInstance()->getRenderer() || textureForKey(path)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool known = decoding_ == path ||
                           std::any_of(queued_.begin(), queued_.end(),
                                       [&](const Queued& q) { return q.path == path; }) ||
                           std::any_of(decoded_.begin(), decoded_.end(),
                                       [&](const Decoded& d) { return d.path == path; });
        if (known) return;
    }
    // The file is read here, on the main thread: the worker only decodes bytes and so never
    // meets the search paths while they change.
    const Source source = sourceOf(path);
    std::vector<uint8_t> data = FileUtils::getInstance()->getFileData(source.file);
    if (data.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back({path, source.scale, std::move(data)});
    }
    if (kDecodesOnWorker) startWorker();
    changed_.notify_all();
}

void TextureCache::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (stopping_) {
            Image::releaseThreadState();
            return;
        }
        Queued next = std::move(queued_.front());
        queued_.pop_front();
        decoding_ = next.path;
        Decoded decoded{next.path, next.scale, Image(), false};
        lock.unlock();
        decoded.ok = decode(next.path, next.data, decoded.image);
        lock.lock();
        decoding_.clear();
        decoded_.push_back(std::move(decoded));
        changed_.notify_all();
    }
}

void TextureCache::finishPreloads(Renderer* renderer, double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        Decoded decoded;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!decoded_.empty()) {
                decoded = std::move(decoded_.front());
                decoded_.pop_front();
            } else if (!kDecodesOnWorker && !queued_.empty()) {
                Queued next = std::move(queued_.front());
                queued_.pop_front();
                lock.unlock();
                decoded.path = next.path;
                decoded.scale = next.scale;
                decoded.ok = decode(next.path, next.data, decoded.image);
            } else {
                return;
            }
        }
        install(std::move(decoded), renderer);
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
            return;
    }
}

std::size_t TextureCache::pendingPreloads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.size() + (decoding_.empty() ? 0 : 1) + decoded_.size();
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> result;
    for (const auto& entry : textures_) result.push_back(entry.first);
    return result;
}

bool TextureCache::removeTextureIfUnused(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end() || it->second->getReferenceCount() != 1) return false;
    textures_.erase(it);
    return true;
}

void TextureCache::prepareAll(Renderer* renderer) {
    if (!renderer) return;
    for (auto& entry : textures_) renderer->prepare(*entry.second);
}

std::size_t TextureCache::removeUnusedTextures() {
    std::size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    std::unique_lock<std::mutex> lock(mutex_);
    queued_.clear();
    // A picture the worker is at would land after the clearing: wait for it.
    changed_.wait(lock, [&] { return decoding_.empty(); });
    decoded_.clear();
}

}  // namespace eng
