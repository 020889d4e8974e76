#pragma once
// A picture the renderers draw from. The pixels stay on the CPU (the software renderer samples
// them); a GPU renderer keeps its own copy in the texture's renderer slot and may free the
// pixels once it has it, when nothing will draw from them.
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace eng {

// What a renderer keeps per texture (an uploaded copy). The texture owns it and destroys it
// with itself; a renderer that goes first must leave its slots in a state that is safe to
// destroy later (see SdlRenderer).
class TextureSlot {
public:
    virtual ~TextureSlot() = default;
};

class Texture2D : public Ref {
public:
    // Null (and a log line) for an empty image. `scale` is how many of its pixels make a
    // design unit: a picture drawn at twice the detail has 2 and shows at the same size.
    static Texture2D* createWithImage(Image image, float scale = 1);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    float getScale() const { return scale_; }
    // The size in design units: the pixels over the scale. Frame rectangles are measured in it.
    Size getContentSize() const {
        return Size(float(getPixelsWide()) / scale_, float(getPixelsHigh()) / scale_);
    }
    // The pixels; an empty image once they were freed (the size stays).
    const Image& getImage() const { return image_; }
    bool hasPixels() const { return !image_.isEmpty(); }
    void releasePixels() { image_ = Image(); }

    // Whether .pvr.ccz textures hold premultiplied pixels even when their header does not
    // say so (the app declares it at launch). Loading turns them back to straight alpha.
    static void setPVRImagesHavePremultipliedAlpha(bool premultiplied);
    static bool getPVRImagesHavePremultipliedAlpha();

    // The renderer slot: `owner` tells renderers apart, so only the one that filled it uses it.
    TextureSlot* getSlot(const void* owner) const {
        return slotOwner_ == owner ? slot_.get() : nullptr;
    }
    void setSlot(const void* owner, std::unique_ptr<TextureSlot> slot);

private:
    Texture2D(Image image, float scale)
        : image_(std::move(image)),
          width_(image_.getWidth()),
          height_(image_.getHeight()),
          scale_(scale) {}
    Image image_;
    int width_;
    int height_;
    float scale_;
    const void* slotOwner_ = nullptr;
    std::unique_ptr<TextureSlot> slot_;
};

}  // namespace eng
