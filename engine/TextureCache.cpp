#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PvrCcz.h"

namespace eng {

namespace {
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

bool TextureCache::loadImage(const std::string& path, Image& image) {
    image = Image();
    std::vector<uint8_t> data = FileUtils::getInstance()->getFileData(path);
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

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = textureForKey(path)) return cached;
    Image image;
    if (!loadImage(path, image)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    textures_[path] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture) {
        textures_[key] = texture;
    } else {
        textures_.erase(key);
    }
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(path);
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
}

}  // namespace eng
