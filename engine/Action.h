#pragma once
// Timed actions, stepped once per frame by the action manager. Durations are in seconds of
// game time and are counted in whole frames at 60 Hz: an action of d seconds takes
// round(d * 60) frames (a positive duration takes at least one), so its end falls on an exact
// frame. The first step happens on the first scheduler tick after the action was run; after
// step i of n the action is at progress i / n. Instant actions (call-backs) act on their
// first step. In a sequence each part starts on the frame after the previous part ended,
// except that instant parts run in the same frame as the part before them ended.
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
    virtual void stop();
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // weak: the action manager drops actions of a cleaned-up node
    int tag_ = -1;
};

// An action with a length in frames that maps progress 0..1 onto its target.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    uint32_t getFrames() const { return frames_; }
    // Number of frames for a duration in seconds.
    static uint32_t framesFor(float seconds);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return elapsed_ >= frames_ && started_; }
    // Progress from 0 (start) to 1 (end).
    virtual void update(float t) = 0;
    // Moves the action to its end state at once (used by repeat and sequence).
    void finish();

protected:
    explicit FiniteTimeAction(float duration);
    float duration_ = 0;
    uint32_t frames_ = 0;
    uint32_t elapsed_ = 0;
    bool started_ = false;
};

}  // namespace eng
