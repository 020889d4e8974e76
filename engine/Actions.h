#pragma once
// The stock actions (frame semantics in Action.h). Each create returns an autoreleased
// action; run it with Node::runAction. Composites retain their parts.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, const Point& end) : FiniteTimeAction(duration), end_(end) {}
    Point start_, end_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, const Point& delta) : MoveTo(duration, {}), delta_(delta) {}
    Point delta_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy)
        : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Rotation in degrees, clockwise. RotateTo turns straight from the current angle to the
// given one (no wrapping to the shorter way).
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float end) : FiniteTimeAction(duration), end_(end) {}
    float start_ = 0, end_;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    RotateBy(float duration, float delta) : RotateTo(duration, 0), delta_(delta) {}
    float delta_;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t end) : FiniteTimeAction(duration), end_(end) {}
    uint8_t start_ = 255, end_;
};

// Fades to 255 and to 0.
struct FadeIn {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);

private:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> f) : FiniteTimeAction(0), function_(std::move(f)) {}
    std::function<void()> function_;
};

class CallFuncN : public FiniteTimeAction {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> f)
        : FiniteTimeAction(0), function_(std::move(f)) {}
    std::function<void(Node*)> function_;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create();
    void update(float t) override;

private:
    RemoveSelf() : FiniteTimeAction(0) {}
};

// Plays an interpolating action backwards: progress t drives the inner action at 1 - t.
class ReverseTime : public FiniteTimeAction {
public:
    static ReverseTime* create(FiniteTimeAction* inner);  // null (and a log line) for null
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit ReverseTime(FiniteTimeAction* inner);
    RefPtr<FiniteTimeAction> inner_;
};

class Sequence : public FiniteTimeAction {
public:
    // Null parts are skipped.
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts) {
        return create(std::vector<FiniteTimeAction*>(parts));
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return started_ && index_ >= parts_.size(); }
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> parts);
    void startPart();
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::size_t index_ = 0;
};

// Runs its parts side by side; ends with the longest.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts) {
        return create(std::vector<FiniteTimeAction*>(parts));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override;
    void stop() override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> parts);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
};

// Runs the inner action `times` times, each run starting on the frame after the previous
// one ended (instant inner actions run all their times in one frame).
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return started_ && count_ >= times_; }
    void stop() override;

private:
    Repeat(FiniteTimeAction* inner, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
};

// Restarts the inner action on the frame after each run ends, until stopped (an instant
// inner action runs once per frame).
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* inner);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(FiniteTimeAction* inner) : inner_(inner) {}
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
