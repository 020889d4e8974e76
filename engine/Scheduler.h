#pragma once
// The fixed-step scheduler: one tick per frame, one frame = 1/60 s of game time.
//
// A tick runs, in this order:
//   1. per-frame updates, lower priority first, equal priorities in order of scheduling;
//   2. interval timers, in order of scheduling;
//   3. the actions (the attached ActionManager).
// Anything scheduled during a tick first runs on the next tick. Targets are weak: whoever
// schedules for a target unschedules it before the target goes away (nodes do so on cleanup
// and destruction). A target is retained while one of its callbacks runs, so a callback may
// unschedule anything, itself included, or remove and release its own node.
//
// Timers count frames: an interval of s seconds is max(1, round(s * 60)) frames (0 seconds:
// every frame). The first firing comes `delay` seconds after scheduling (the interval when
// the delay is 0), then one every interval, `repeat` more times (kRepeatForever: forever).
// Frames while the target is paused do not count. The dt passed to a callback is the number
// of counted frames since the previous firing (or since scheduling) divided by 60.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class ActionManager;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Frames of an interval: max(1, round(seconds * 60)).
    static uint32_t intervalFrames(float seconds);

    // One per-frame callback per target; scheduling again replaces it.
    void scheduleUpdate(Ref* target, int priority, Callback callback);
    void unscheduleUpdate(Ref* target);

    // A timer keyed by (target, key); the target may be null for timers owned by no object.
    // Scheduling an existing key replaces that timer and starts its count afresh.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay) {
        schedule(target, key, std::move(callback), 0, 0, delay);
    }
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    // Frames until the timer next fires; 0 when it is not scheduled.
    uint32_t framesLeft(const Ref* target, const std::string& key) const;
    // Removes the target's timers and update (its paused state stays).
    void unscheduleAllForTarget(Ref* target);
    // Removes everything and forgets every paused target.
    void unscheduleAll();

    // A paused target's updates and timers neither run nor count frames.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // The action manager stepped at the end of each tick (not owned; may be null).
    void setActionManager(ActionManager* manager) { actionManager_ = manager; }

    void tick();
    uint64_t getTicks() const { return ticks_; }

private:
    struct Update {
        Ref* target;
        int priority;
        uint64_t order;
        Callback callback;
        bool removed = false;
    };
    struct Timer {
        Ref* target;
        std::string key;
        Callback callback;
        uint32_t interval;     // frames
        unsigned remaining;    // firings left after the next one (kRepeatForever: endless)
        uint32_t counted = 0;  // frames counted since the last firing
        uint32_t due = 0;      // counted frames at which the next firing happens
        bool removed = false;
    };
    void insertUpdate(std::shared_ptr<Update> update);
    void compact();
    bool paused(const Ref* target) const { return !paused_.empty() && paused_.count(target) != 0; }

    std::vector<std::shared_ptr<Update>> updates_;  // sorted by (priority, order)
    std::vector<std::shared_ptr<Timer>> timers_;    // in order of scheduling
    // Scheduled during a tick; merged when it ends.
    std::vector<std::shared_ptr<Update>> pendingUpdates_;
    std::vector<std::shared_ptr<Timer>> pendingTimers_;
    std::unordered_set<const Ref*> paused_;
    ActionManager* actionManager_ = nullptr;
    uint64_t ticks_ = 0;
    uint64_t nextOrder_ = 0;
    bool ticking_ = false;
    bool dirty_ = false;
};

}  // namespace eng
