#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {
Sprite* createWith(SpriteFrame* frame) {
    Sprite* sprite = Sprite::create();
    if (sprite && frame) sprite->setSpriteFrame(frame);
    return sprite;
}
}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    if (!sprite->init()) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) log("Sprite: frame %s is missing, the sprite stays empty", name.c_str());
    return createWith(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) log("Sprite: no frame, the sprite stays empty");
    return createWith(frame);
}

Sprite* Sprite::create(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (!texture) log("Sprite: image %s is missing, the sprite stays empty", imageFile.c_str());
    return createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return create();
    return createWith(SpriteFrame::createWithTexture(texture));
}

bool Sprite::init() {
    anchor_ = Point(0.5f, 0.5f);
    return Node::init();
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (frame) setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame || !frame_) return false;
    return frame == frame_.get() ||
           (frame->getTexture() == frame_->getTexture() && frame->getRect() == frame_->getRect() &&
            frame->isRotated() == frame_->isRotated());
}

void Sprite::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) {
    if (!frame_ || !frame_->getTexture()) return;
    const Rect& rect = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    const Point& offset = frame_->getOffset();
    // The trimmed picture, centred in the original and moved by the offset.
    float x0 = (original.width - rect.size.width) / 2 + offset.x;
    float y0 = (original.height - rect.size.height) / 2 + offset.y;
    float x1 = x0 + rect.size.width;
    float y1 = y0 + rect.size.height;
    // Flipping mirrors the edges inside the content box: the picture's left edge then lies
    // on the right, and each corner below keeps its picture corner's texture coordinate.
    if (flipX_) {
        x0 = contentSize_.width - x0;
        x1 = contentSize_.width - x1;
    }
    if (flipY_) {
        y0 = contentSize_.height - y0;
        y1 = contentSize_.height - y1;
    }

    const Texture2D* texture = frame_->getTexture();
    float tw = texture->getContentSize().width;
    float th = texture->getContentSize().height;
    // Texture coordinates of the picture's corners BL, BR, TR, TL (v down the texture).
    float uv[4][2];
    if (frame_->isRotated()) {
        // Stored turned clockwise: the picture's left edge runs along the region's top.
        float left = rect.origin.x / tw, right = (rect.origin.x + rect.size.height) / tw;
        float top = rect.origin.y / th, bottom = (rect.origin.y + rect.size.width) / th;
        const float turned[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
        std::copy(&turned[0][0], &turned[0][0] + 8, &uv[0][0]);
    } else {
        float left = rect.origin.x / tw, right = (rect.origin.x + rect.size.width) / tw;
        float top = rect.origin.y / th, bottom = (rect.origin.y + rect.size.height) / th;
        const float upright[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        std::copy(&upright[0][0], &upright[0][0] + 8, &uv[0][0]);
    }

    list.addRect(frame_->getTexture(), Rect(x0, y0, x1 - x0, y1 - y0), uv, transform,
                 Color4B(color_.r, color_.g, color_.b, opacity));
}

}  // namespace eng
