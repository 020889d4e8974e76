/*
 * Implements the stock actions. Interpolating ones read the target's state in startWithTarget and
 * write a blend of it and the end value in update. Instant ones have zero frames and do their work
 * in the single update that their first step makes. Sequence, Spawn, Repeat and RepeatForever
 * override step and drive their parts themselves, so they must start, step and stop them; as a
 * part's call-back may stop the whole composite, which clears target_, they check target_ before
 * going on.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// From t = 1 on this returns b itself, since a + (b - a) can miss b by a rounding error.
float lerp(float a, float b, float t) {
    return t >= 1 ? b : a + (b - a) * t;
}

std::vector<RefPtr<FiniteTimeAction>> retained(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* part : parts) {
        if (part) out.emplace_back(part);
    }
    return out;
}

}  // namespace

MoveTo* MoveTo::create(float duration, const Point& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Read at the start, not in create, so a move later in a sequence sets out from where the
    // earlier parts left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(Point(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // The end is worked out anew at each start, so repeats add up: a delta of 10 from x = 5 ends
    // at 15, and the next run ends at 25.
    end_ = start_ + delta_;
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    target_->setRotation(lerp(start_, end_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    end_ = start_ + delta_;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    float value = lerp(static_cast<float>(start_), static_cast<float>(end_), t);
    // Rounds instead of cutting off: halfway from 255 to 0 is 127.5, which becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    if (function_) function_(target_);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float) {
    target_->removeFromParentAndCleanup(true);
}

// ReverseTime.

ReverseTime::ReverseTime(FiniteTimeAction* inner)
    : FiniteTimeAction(inner->getDuration()), inner_(inner) {
    frames_ = inner->getFrames();
}

ReverseTime* ReverseTime::create(FiniteTimeAction* inner) {
    if (!inner) {
        log("ReverseTime::create: null action");
        return nullptr;
    }
    return autoreleased(new ReverseTime(inner));
}

void ReverseTime::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ReverseTime::update(float t) {
    // Only the inner update is called, not its step. Over 4 frames it gets 0.75, 0.5, 0.25 and 0,
    // so the target ends in the inner action's start state.
    inner_->update(1 - t);
}

void ReverseTime::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

// Sequence.

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> parts)
    : FiniteTimeAction(0), parts_(std::move(parts)) {
    for (auto& part : parts_) {
        // Adds the parts' own rounded frames instead of rounding the total: three delays of 0.01 s
        // take 1 frame each, 3 together, though 0.03 s alone would be 2.
        frames_ += part->getFrames();
        duration_ += part->getDuration();
    }
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    return autoreleased(new Sequence(retained(parts)));
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    index_ = 0;
}

void Sequence::startPart() {
    parts_[index_]->startWithTarget(target_);
}

void Sequence::step() {
    if (!started_) {
        started_ = true;
        if (!parts_.empty()) startPart();
    }
    Node* target = target_;
    // Leading instant parts, then one frame of the current part, then any instant parts
    // that follow it if it ended. A call-back may stop this sequence: then stop at once.
    bool stepped = false;
    // With a delay of 2 frames, a call-back and a move of 3 frames, step 1 only advances the
    // delay. Step 2 ends it, runs the call-back, starts the move and breaks before stepping it, so
    // the move reads its start position after the call-back. Steps 3 to 5 move: 5 frames in all.
    while (index_ < parts_.size() && target_ == target) {
        FiniteTimeAction* part = parts_[index_].get();
        if (stepped && !part->isInstant()) break;
        if (!part->isInstant()) stepped = true;
        part->step();
        if (!part->isDone()) break;
        part->stop();
        if (++index_ < parts_.size() && target_ == target) startPart();
    }
}

void Sequence::stop() {
    // Only the current part can be running: earlier ones were stopped as they ended and later ones
    // have not started. index_ is past the end after a full run, and the part has no target before
    // the first step.
    if (index_ < parts_.size() && parts_[index_]->getTarget()) parts_[index_]->stop();
    FiniteTimeAction::stop();
}

// Spawn.

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> parts)
    : FiniteTimeAction(0), parts_(std::move(parts)) {
    for (auto& part : parts_) {
        frames_ = std::max(frames_, part->getFrames());
        duration_ = std::max(duration_, part->getDuration());
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    return autoreleased(new Spawn(retained(parts)));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& part : parts_) part->startWithTarget(target);
}

void Spawn::step() {
    started_ = true;
    Node* target = target_;
    for (auto& part : parts_) {
        if (target_ != target) return;  // stopped by a call-back
        if (!part->isDone()) part->step();
    }
}

bool Spawn::isDone() const {
    return started_ && std::all_of(parts_.begin(), parts_.end(),
                                   [](const RefPtr<FiniteTimeAction>& p) { return p->isDone(); });
}

void Spawn::stop() {
    for (auto& part : parts_) part->stop();
    FiniteTimeAction::stop();
}

// Repeat.

Repeat::Repeat(FiniteTimeAction* inner, unsigned times)
    : FiniteTimeAction(0), inner_(inner), times_(times) {
    // Multiplied in 64 bits and capped: 65536 frames times 65536 would wrap to 0 in 32 bits and
    // make the action count as instant.
    uint64_t frames = static_cast<uint64_t>(inner->getFrames()) * times;
    frames_ = static_cast<uint32_t>(std::min<uint64_t>(frames, 0xffffffffu));
    duration_ = inner->getDuration() * static_cast<float>(times);
}

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) {
        log("Repeat::create: null action");
        return nullptr;
    }
    return autoreleased(new Repeat(inner, times));
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    count_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::step() {
    started_ = true;
    Node* target = target_;
    if (count_ >= times_) return;
    inner_->step();
    // An inner action of 2 frames run twice ends its first run in frame 2 and is restarted there,
    // but steps again only in frame 3, which makes 4 frames in all. An instant one loops here
    // until count_ reaches times_.
    while (target_ == target && inner_->isDone()) {
        if (++count_ >= times_) break;
        inner_->startWithTarget(target);
        if (!inner_->isInstant()) break;  // the next run starts next frame
        inner_->step();
    }
}

void Repeat::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

// RepeatForever.

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    if (!inner) {
        log("RepeatForever::create: null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step() {
    inner_->step();
    // target_ is null here if the inner step stopped this action; restarting then would hand the
    // inner action a null target.
    if (target_ && inner_->isDone()) inner_->startWithTarget(target_);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace eng
