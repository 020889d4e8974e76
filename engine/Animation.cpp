#include "engine/Animation.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace eng {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(Array* frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    if (frames) {
        for (Ref* object : *frames) {
            auto* frame = dynamic_cast<SpriteFrame*>(object);
            if (frame) {
                animation->addSpriteFrame(frame);
            } else {
                log("Animation: skipping an object that is not a sprite frame");
            }
        }
    }
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFileName(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (!texture) {
        log("Animation: image %s is missing", imageFile.c_str());
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture));
}

float Animation::getDuration() const {
    return float(frames_.size()) * delayPerUnit_ * float(loops_);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation)
    : FiniteTimeAction(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    if (t >= 1 && animation_->getRestoreOriginalFrame()) {
        restore();
        return;
    }
    std::size_t count = frames.size();
    unsigned loops = std::max(1u, animation_->getLoops());
    // Progress through all loops, then the place within the current loop. The small bias
    // keeps a frame boundary reached exactly (t = 5/6 in float) from rounding down.
    double units = std::floor(double(t) * double(count) * loops + 1e-4);
    std::size_t index = units >= double(count * loops) ? count - 1 : std::size_t(units) % count;
    if (int(index) != shown_) {
        sprite->setSpriteFrame(frames[index].get());
        shown_ = int(index);
    }
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame()) restore();
    FiniteTimeAction::stop();
}

void Animate::restore() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && originalFrame_) sprite->setSpriteFrame(originalFrame_.get());
    shown_ = -1;
}

}  // namespace eng
