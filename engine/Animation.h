#pragma once
// Frame animation: an Animation lists sprite frames shown for delayPerUnit seconds each,
// `loops` times over; Animate plays one on a Sprite.
#include <vector>

#include "engine/Action.h"
#include "engine/Containers.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
public:
    static Animation* create();
    // `frames` holds SpriteFrame objects; anything else in it is skipped with a log line.
    static Animation* createWithSpriteFrames(Array* frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame made of a whole image file (through TextureCache); a missing file logs.
    void addSpriteFrameWithFileName(const std::string& imageFile);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // frames * delay * loops, in seconds.
    float getDuration() const;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Shows frame floor(t * frames) of each loop at progress t; at the end, or when stopped
// early, it puts the sprite's original frame back when the animation asks for that. A target
// that is not a Sprite is left alone.
class Animate : public FiniteTimeAction {
public:
    // Null (and a log line) for a null animation.
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(Animation* animation);
    void restore();

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int shown_ = -1;
};

}  // namespace eng
