/*
 * Counts a timed action's progress in whole 60 Hz frames: the constructor turns seconds into
 * frames_, startWithTarget rewinds the count, and step advances it and hands elapsed_ / frames_ to
 * update.
 */
#include "engine/Action.h"

#include <cmath>

namespace eng {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

FiniteTimeAction::FiniteTimeAction(float duration)
    : duration_(duration > 0 ? duration : 0), frames_(framesFor(duration)) {}

uint32_t FiniteTimeAction::framesFor(float seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    double frames = std::round(static_cast<double>(seconds) * 60.0);
    if (frames < 1) return 1;
    if (frames > 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(frames);
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void FiniteTimeAction::step() {
    started_ = true;
    if (elapsed_ < frames_) ++elapsed_;
    // With zero frames the division would be 0 by 0, so such an action gets progress 1 at once.
    update(frames_ == 0 ? 1.0f : static_cast<float>(elapsed_) / static_cast<float>(frames_));
}

void FiniteTimeAction::finish() {
    if (!target_) return;
    while (!isDone() && target_) step();
}

}  // namespace eng
