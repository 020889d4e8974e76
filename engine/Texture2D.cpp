#include "engine/Texture2D.h"

#include "engine/Log.h"

namespace eng {

namespace {
bool pvrPremultiplied = false;
}  // namespace

void Texture2D::setPVRImagesHavePremultipliedAlpha(bool premultiplied) {
    pvrPremultiplied = premultiplied;
}

bool Texture2D::getPVRImagesHavePremultipliedAlpha() {
    return pvrPremultiplied;
}

Texture2D* Texture2D::createWithImage(Image image, float scale) {
    if (image.isEmpty()) {
        log("Texture2D: cannot make a texture of an empty image");
        return nullptr;
    }
    if (!(scale > 0)) {
        log("Texture2D: bad scale %g, using 1", scale);
        scale = 1;
    }
    auto* texture = new Texture2D(std::move(image), scale);
    texture->autorelease();
    return texture;
}

void Texture2D::setSlot(const void* owner, std::unique_ptr<TextureSlot> slot) {
    slot_ = std::move(slot);
    slotOwner_ = slot_ ? owner : nullptr;
}

}  // namespace eng
