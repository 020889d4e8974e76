#include "engine/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// The numbers of a text like "{{1,2},{3,4}}" when there are exactly `count` of them.
bool readNumbers(const std::string& text, std::size_t count, float* out) {
    std::size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || found == count) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

struct FrameKeys {
    const char* rect;
    const char* rotated;
    const char* offset;
    const char* sourceSize;
};
constexpr FrameKeys kFormat2Keys{"frame", "rotated", "offset", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "textureRotated", "spriteOffset",
                                 "spriteSourceSize"};

// A frame from its dictionary; null (and a log line) when an entry is damaged.
SpriteFrame* readFrame(const std::string& name, const Dictionary* d, Texture2D* texture) {
    const FrameKeys& keys = d->objectForKey(kFormat3Keys.rect) ? kFormat3Keys : kFormat2Keys;
    float r[4], o[2] = {0, 0}, s[2];
    if (!readNumbers(d->textForKey(keys.rect), 4, r) || r[2] < 0 || r[3] < 0) {
        log("SpriteFrameCache: frame %s has a bad rectangle", name.c_str());
        return nullptr;
    }
    if (d->objectForKey(keys.offset) && !readNumbers(d->textForKey(keys.offset), 2, o)) {
        log("SpriteFrameCache: frame %s has a bad offset", name.c_str());
        return nullptr;
    }
    if (!d->objectForKey(keys.sourceSize)) {
        s[0] = r[2];
        s[1] = r[3];
    } else if (!readNumbers(d->textForKey(keys.sourceSize), 2, s)) {
        log("SpriteFrameCache: frame %s has a bad source size", name.c_str());
        return nullptr;
    }
    const String* rotatedText = d->stringForKey(keys.rotated);
    bool rotated = rotatedText && rotatedText->boolValue();
    // A turned frame occupies its height across the texture and its width down it.
    float across = rotated ? r[3] : r[2];
    float down = rotated ? r[2] : r[3];
    const Size bounds = texture->getContentSize();
    if (r[0] < 0 || r[1] < 0 || r[0] + across > bounds.width || r[1] + down > bounds.height) {
        log("SpriteFrameCache: frame %s lies outside its texture", name.c_str());
        return nullptr;
    }
    return SpriteFrame::create(texture, Rect(r[0], r[1], r[2], r[3]), rotated, Point(o[0], o[1]),
                               Size(s[0], s[1]));
}

std::string replaceExtension(const std::string& file, const std::string& extension) {
    auto dot = file.find_last_of('.');
    auto slash = file.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return file + extension;
    }
    return file.substr(0, dot) + extension;
}

// The atlas's picture: the metadata's "textureFileName" beside the plist, else the plist's
// name ending in ".png".
std::string textureFileOf(const std::string& plistFile, const Dictionary* metadata) {
    const std::string name = metadata ? metadata->textForKey("textureFileName") : "";
    return name.empty() ? replaceExtension(plistFile, ".png")
                        : FileUtils::directoryOf(plistFile) + name;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    if (isSpriteFramesWithFileLoaded(plistFile)) return true;
    Dictionary* root = plist::dictionaryFromFile(plistFile);
    Dictionary* frames = root ? root->dictionaryForKey("frames") : nullptr;
    if (!frames) {
        log("SpriteFrameCache: %s is not an atlas", plistFile.c_str());
        return false;
    }
    Dictionary* metadata = root->dictionaryForKey("metadata");
    const std::string textureName = textureFileOf(plistFile, metadata);
    const String* formatText = metadata ? metadata->stringForKey("format") : nullptr;
    int format = formatText ? formatText->intValue() : 2;
    if (format < 1 || format > 3) {
        log("SpriteFrameCache: %s has atlas format %d, reading it as format 2", plistFile.c_str(),
            format);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) {
        log("SpriteFrameCache: texture %s of %s cannot be loaded", textureName.c_str(),
            plistFile.c_str());
        return false;
    }
    Loaded& loaded = loaded_[plistFile];
    loaded.texture = textureName;
    std::vector<std::string>& names = loaded.frames;
    for (const std::string& name : frames->allKeys()) {
        Dictionary* entry = frames->dictionaryForKey(name);
        SpriteFrame* frame = entry ? readFrame(name, entry, texture) : nullptr;
        if (!frame) {
            if (!entry) log("SpriteFrameCache: frame %s is not a dictionary", name.c_str());
            continue;
        }
        frames_[name] = frame;
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::preloadSpriteFramesWithFile(const std::string& plistFile) {
    if (isSpriteFramesWithFileLoaded(plistFile) || !Director::getInstance()->getRenderer()) return;
    Dictionary* root = plist::dictionaryFromFile(plistFile);
    if (!root || !root->dictionaryForKey("frames")) {
        log("SpriteFrameCache: %s is not an atlas", plistFile.c_str());
        return;
    }
    TextureCache::getInstance()->preloadImage(
        textureFileOf(plistFile, root->dictionaryForKey("metadata")));
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loaded_.count(plist) != 0;
}

std::vector<std::string> SpriteFrameCache::loadedFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : loaded_) files.push_back(entry.first);
    return files;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: null frame for %s", name.c_str());
        return;
    }
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loaded_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = loaded_.find(plist);
    if (it == loaded_.end()) return;
    for (const auto& name : it->second.frames) frames_.erase(name);
    loaded_.erase(it);
}

void SpriteFrameCache::releaseSpriteFramesFromFile(const std::string& plist) {
    auto it = loaded_.find(plist);
    if (it == loaded_.end()) return;
    const std::string texture = it->second.texture;
    removeSpriteFramesFromFile(plist);
    TextureCache::getInstance()->removeTextureIfUnused(texture);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

}  // namespace eng
