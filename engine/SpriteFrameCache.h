#pragma once
// Sprite frames by name, loaded from atlas plists in the common layout: a "frames" dictionary
// (frame name -> "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated", "sourceSize" "{w,h}",
// "sourceColorRect"; or the newer keys "textureRect", "spriteOffset", "textureRotated",
// "spriteSourceSize") and a "metadata" dictionary ("format", "textureFileName" relative to the
// plist's directory). Rectangles are in the texture's content size, so that one plist serves
// the picture at either detail (TextureCache::setPictureScale).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads every frame of the atlas and its texture (through TextureCache). Loading a plist
    // that is already loaded does nothing. False (and a log line, nothing added) when the
    // plist or its texture is missing or damaged; a damaged frame entry is skipped with a log
    // line.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Has the atlas's picture decoded ahead (TextureCache::preloadImage), so that loading the
    // atlas later does not wait for it. Nothing without a renderer (the plist is not even
    // read then) or for an atlas already loaded; a plist that is no atlas is logged.
    void preloadSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    std::vector<std::string> loadedFiles() const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (and a log line) when no frame has the name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // Removes every frame and forgets every loaded plist.
    void removeSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& plist);
    // Lets go of an atlas: its frames, and its texture unless something still draws from it
    // (the texture then goes when TextureCache::removeUnusedTextures next runs).
    void releaseSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    struct Loaded {
        std::string texture;  // the texture's name in TextureCache
        std::vector<std::string> frames;
    };
    // Loaded plists, their textures and the frame names each brought.
    std::map<std::string, Loaded> loaded_;
};

}  // namespace eng
