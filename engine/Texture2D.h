#pragma once
// A picture the renderers draw from. The pixels stay on the CPU (the software renderer samples
// them); a GPU renderer keeps its own copy in the texture's renderer slot.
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
    // Null (and a log line) for an empty image.
    static Texture2D* createWithImage(Image image);

    int getPixelsWide() const { return image_.getWidth(); }
    int getPixelsHigh() const { return image_.getHeight(); }
    Size getContentSize() const { return Size(float(getPixelsWide()), float(getPixelsHigh())); }
    const Image& getImage() const { return image_; }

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
    explicit Texture2D(Image image) : image_(std::move(image)) {}
    Image image_;
    const void* slotOwner_ = nullptr;
    std::unique_ptr<TextureSlot> slot_;
};

}  // namespace eng
