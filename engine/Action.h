#pragma once
// Timed actions, stepped once per frame by the action manager. Durations are in seconds of
// game time and are counted in whole frames at 60 Hz: an action of d seconds takes
// round(d * 60) frames (a positive duration takes at least one), so its end falls on an exact
// frame. The first step happens on the first scheduler tick after the action was run; after
// step i of n the action is at progress i / n. Instant actions (call-backs, and any action of
// zero frames) act on their first step and take no frame of their own.
//
// In a sequence each part starts on the frame after the previous part ended, except that
// instant parts run in the same frame as the part before them ended (leading instant parts
// run on the sequence's first step, before the first step of the part after them). So a
// sequence takes the sum of its parts' frames: delay 1 s then a call-back calls on frame 60.
#include <cstdint>

#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    ~Action() override;
    virtual void startWithTarget(Node* target);
    // Advances one frame.
    virtual void step() = 0;
    virtual bool isDone() const = 0;
    // Detaches the action from its target (the action manager calls it when the action
    // finishes or is removed).
    virtual void stop();
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // weak: the action manager drops actions of a cleaned-up node
    int tag_ = -1;
};

// An action with a length in frames. Interpolating actions override update(t), which
// step() calls with the progress after each frame; composite actions override step().
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    uint32_t getFrames() const { return frames_; }
    bool isInstant() const { return frames_ == 0; }
    // Number of frames for a duration in seconds.
    static uint32_t framesFor(float seconds);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return elapsed_ >= frames_ && started_; }
    // Progress from 0 (start) to 1 (end).
    virtual void update(float t) { (void)t; }
    // Steps through the remaining frames at once, leaving the target in the end state.
    void finish();

protected:
    explicit FiniteTimeAction(float duration);
    float duration_ = 0;
    uint32_t frames_ = 0;
    uint32_t elapsed_ = 0;
    bool started_ = false;  // has taken its first step
};

}  // namespace eng
