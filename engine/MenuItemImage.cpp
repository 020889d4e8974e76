// MenuItemImage: the menu item whose pictures are sprites made from names.
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// A sprite for a frame name or a file name; null for an empty name or (with a log line) a
// picture that cannot be found.
Sprite* spriteFor(const std::string& name, bool isFrame) {
    if (name.empty()) return nullptr;
    if (isFrame) {
        // The lookup depends on isFrame alone: a frame name is not tried as a file, nor a file
        // name as a frame.
        SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
        if (frame) return Sprite::createWithSpriteFrame(frame);
    } else if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
        return Sprite::createWithTexture(texture);
    }
    // Reached by both kinds of lookup when they come back null.
    log("MenuItemImage: no picture '%s'", name.c_str());
    return nullptr;
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    auto* item = new MenuItemImage();
    // A null sprite leaves its slot empty, so a picture that was not found does not stop the item
    // from being created. Each name is looked up separately, even when two are the same.
    item->initWithNormalSprite(spriteFor(normalFile, false), spriteFor(selectedFile, false),
                               spriteFor(disabledFile, false), callback);
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::createWithFrames(const std::string& normalFrame,
                                               const std::string& selectedFrame,
                                               const std::string& disabledFrame,
                                               const Callback& callback) {
    auto* item = new MenuItemImage();
    item->initWithNormalSprite(spriteFor(normalFrame, true), spriteFor(selectedFrame, true),
                               spriteFor(disabledFrame, true), callback);
    item->autorelease();
    return item;
}

void MenuItemImage::setNormalSpriteFrame(const std::string& frameName) {
    // A found frame replaces the old child and gives the item its size. A name that is not found
    // removes the current picture instead of keeping it, and the size stays as it was.
    setNormalImage(spriteFor(frameName, true));
}

void MenuItemImage::setSelectedSpriteFrame(const std::string& frameName) {
    // If this leaves the slot empty, a selected item shows its normal picture.
    setSelectedImage(spriteFor(frameName, true));
}

void MenuItemImage::setDisabledSpriteFrame(const std::string& frameName) {
    // Shows at once on an item that is already disabled, because replaceImage chooses the visible
    // picture again.
    setDisabledImage(spriteFor(frameName, true));
}

}  // namespace eng
