#pragma once
// Loads textures by asset name (PNG, JPEG or .pvr.ccz, told apart by the name's ending) and
// keeps them until they are removed.
//
// Pictures can be decoded ahead of the screen that shows them (preloadImage): a worker thread
// decodes them, and once a frame the main thread takes what is done into the cache and has the
// renderer upload it, within a small time budget so that no frame is held up by it. A build
// without threads (the browser's) decodes them on the main thread instead, within the same
// budget, one picture at least per frame. Decoding ahead is for a renderer: without one (a
// headless run draws nothing) requests are dropped and pictures are decoded when first used.
//
// Dense screens draw from a second picture set, drawn at twice the detail in the same layout
// (setPictureScale): a picture NAME then comes from "2x/NAME" where the pack has one.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture for `path`, loading it through FileUtils on first use. Null (and a
    // log line) when the file is missing or damaged. The cache keeps a reference. A picture
    // being decoded ahead is taken over (waited for when the worker is at it), never decoded
    // twice.
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;
    // Also drops every picture waiting to be decoded ahead.
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (no sprite, frame or label); returns how
    // many. What is still drawn stays, and a dropped one loads again on its next use.
    std::size_t removeUnusedTextures();
    // Drops the texture when nothing but the cache holds it; true when it went.
    bool removeTextureIfUnused(const std::string& path);
    std::size_t count() const { return textures_.size(); }
    // The names of the cached textures, in name order.
    std::vector<std::string> names() const;
    // Has `renderer` make every cached texture ready to draw (nothing without a renderer).
    void prepareAll(Renderer* renderer);

    // Reads the file `path` and queues it to be decoded ahead (nothing when the director has
    // no renderer, the picture is cached or queued already, or the file is missing, logged).
    void preloadImage(const std::string& path);
    // Once a frame, on the main thread (the director calls it): takes decoded pictures into
    // the cache and has `renderer` (when not null) upload them, until `budgetMs` is spent
    // (one picture at least, when one is ready). A picture that fails to decode is logged
    // and left out.
    void finishPreloads(Renderer* renderer, double budgetMs);
    // Pictures queued, being decoded or decoded but not yet in the cache.
    std::size_t pendingPreloads() const;

    // Decodes a picture file by the name's ending; false and an empty image when it fails.
    static bool loadImage(const std::string& path, Image& image);

    // The picture set: at 2 a picture NAME is read from "2x/NAME" where the pack has one, into
    // a texture of scale 2 (the same size on the screen at twice the detail), and from NAME
    // where it has none; at 1 (the default) every picture is read as named. Pictures cached or
    // queued keep the set they were read in: the host chooses before the first is loaded.
    // Anything but 1 or 2 is logged and taken as 1.
    void setPictureScale(int scale);
    int getPictureScale() const { return pictureScale_; }
    static constexpr const char* kDetailedSetDirectory = "2x/";

private:
    // A picture's file in the current set and the scale of its texture.
    struct Source {
        std::string file;
        float scale = 1;
    };
    struct Queued {
        std::string path;
        float scale = 1;
        std::vector<uint8_t> data;  // the file's bytes
    };
    struct Decoded {
        std::string path;
        float scale = 1;
        Image image;
        bool ok = false;
    };

    TextureCache() = default;
    Source sourceOf(const std::string& path) const;
    // Decodes the bytes of the picture file `path` by the name's ending (any thread).
    static bool decode(const std::string& path, const std::vector<uint8_t>& data, Image& image);
    void startWorker();
    void workerLoop();
    // Puts a decoded picture into the cache and prepares it; null when it failed.
    Texture2D* install(Decoded decoded, Renderer* renderer);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    int pictureScale_ = 1;

    // Shared with the worker, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Queued> queued_;
    std::string decoding_;  // the worker's current picture; empty when idle
    std::deque<Decoded> decoded_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace eng
