#pragma once
// A picture inside a texture: the rectangle it occupies (in the texture's content size, design
// units), whether it is stored turned 90
// degrees clockwise (the rectangle's size is then the upright size, and the region in the
// texture is rect.height wide and rect.width high), and how the trimmed rectangle sits in the
// original picture (offset of its centre from the original's centre, original size).
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // Null (and a log line) when the texture is null. Autoreleased.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Point& offset, const Size& originalSize);
    // The whole rectangle untrimmed and upright.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // The whole texture (its content size); null (logged) when the texture is null.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace eng
