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

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) {
        log("Texture2D: cannot make a texture of an empty image");
        return nullptr;
    }
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

void Texture2D::setSlot(const void* owner, std::unique_ptr<TextureSlot> slot) {
    slot_ = std::move(slot);
    slotOwner_ = slot_ ? owner : nullptr;
}

}  // namespace eng
