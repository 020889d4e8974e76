#pragma once
// A node that shows a sprite frame. Its content size is the frame's original (untrimmed)
// size; the trimmed picture is placed inside by the frame's offset. A sprite whose picture
// could not be found is still a valid node: it draws nothing (its creation logged why).
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    // An empty sprite (no picture).
    static Sprite* create();
    // A frame from SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A whole image file through TextureCache.
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithTexture(Texture2D* texture);

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Swaps the picture; the content size becomes the new frame's original size. Null clears it.
    void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    // Looks the frame up in SpriteFrameCache; a missing name logs and keeps the picture.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    SpriteFrame* displayFrame() const { return frame_.get(); }
    // True when the frame shows the same picture (same texture and rectangle).
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }

    // One quad: the trimmed picture's corners through `transform`, coloured by the sprite's
    // colour and the displayed opacity.
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
