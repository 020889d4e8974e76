#pragma once
// Loads textures by asset name (PNG, JPEG or .pvr.ccz, told apart by the name's ending) and
// keeps them until they are removed.
#include <map>
#include <string>

#include "engine/DrawList.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture for `path`, loading it through FileUtils on first use. Null (and a
    // log line) when the file is missing or damaged. The cache keeps a reference.
    Texture2D* addImage(const std::string& path);
    // Puts a texture made in code under a key (replacing what was there).
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (no sprite, frame or label); returns how
    // many. What is still drawn stays, and a dropped one loads again on its next use.
    std::size_t removeUnusedTextures();
    std::size_t count() const { return textures_.size(); }
    // Has `renderer` make every cached texture ready to draw (nothing without a renderer).
    void prepareAll(Renderer* renderer);

    // Decodes a picture file by the name's ending; false and an empty image when it fails.
    static bool loadImage(const std::string& path, Image& image);

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace eng
