#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"

namespace eng {

uint32_t Scheduler::intervalFrames(float seconds) {
    if (!(seconds > 0)) return 1;  // also NaN
    double frames = std::round(static_cast<double>(seconds) * 60.0);
    if (frames < 1) return 1;
    if (frames > 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(frames);
}

void Scheduler::insertUpdate(std::shared_ptr<Update> update) {
    auto at = std::upper_bound(
        updates_.begin(), updates_.end(), update,
        [](const std::shared_ptr<Update>& a, const std::shared_ptr<Update>& b) {
            return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
        });
    updates_.insert(at, std::move(update));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback) {
    unscheduleUpdate(target);
    auto update =
        std::make_shared<Update>(Update{target, priority, nextOrder_++, std::move(callback)});
    if (ticking_) {
        pendingUpdates_.push_back(std::move(update));
    } else {
        insertUpdate(std::move(update));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u->target == target && !u->removed) {
                u->removed = true;
                dirty_ = true;
            }
        }
    }
    if (!ticking_) compact();
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    unschedule(target, key);
    uint32_t frames = interval > 0 ? intervalFrames(interval) : 1;
    auto timer = std::make_shared<Timer>(Timer{target, key, std::move(callback), frames, repeat});
    timer->due = delay > 0 ? intervalFrames(delay) : frames;
    if (ticking_) {
        pendingTimers_.push_back(std::move(timer));
    } else {
        timers_.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t->target == target && !t->removed && t->key == key) {
                t->removed = true;
                dirty_ = true;
            }
        }
    }
    if (!ticking_) compact();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t->target == target && !t->removed && t->key == key) return true;
        }
    }
    return false;
}

uint32_t Scheduler::framesLeft(const Ref* target, const std::string& key) const {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t->target == target && !t->removed && t->key == key) return t->due - t->counted;
        }
    }
    return 0;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t->target == target && !t->removed) {
                t->removed = true;
                dirty_ = true;
            }
        }
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    // Move everything out first: releasing a callback may release objects whose destructors
    // call back into the scheduler.
    std::vector<std::shared_ptr<Update>> updates, pendingUpdates;
    std::vector<std::shared_ptr<Timer>> timers, pendingTimers;
    if (ticking_) {
        for (auto& u : updates_) u->removed = true;
        for (auto& t : timers_) t->removed = true;
        dirty_ = true;
    } else {
        updates.swap(updates_);
        timers.swap(timers_);
    }
    pendingUpdates.swap(pendingUpdates_);
    pendingTimers.swap(pendingTimers_);
    paused_.clear();
}

void Scheduler::pauseTarget(Ref* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(Ref* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return paused(target);
}

namespace {

// Moves the removed entries of `list` to the end of `dead`, keeping the order of the rest.
template <class T>
void moveRemoved(std::vector<std::shared_ptr<T>>& list, std::vector<std::shared_ptr<T>>& dead) {
    auto it = std::stable_partition(list.begin(), list.end(),
                                    [](const std::shared_ptr<T>& e) { return !e->removed; });
    std::move(it, list.end(), std::back_inserter(dead));
    list.erase(it, list.end());
}

}  // namespace

void Scheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    // The removed entries die after the lists are consistent again: destroying a callback
    // may release objects that call back into the scheduler.
    std::vector<std::shared_ptr<Update>> deadUpdates;
    std::vector<std::shared_ptr<Timer>> deadTimers;
    moveRemoved(updates_, deadUpdates);
    moveRemoved(pendingUpdates_, deadUpdates);
    moveRemoved(timers_, deadTimers);
    moveRemoved(pendingTimers_, deadTimers);
}

void Scheduler::tick() {
    ++ticks_;
    if (actionManager_) actionManager_->beginFrame();
    ticking_ = true;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        std::shared_ptr<Update> update = updates_[i];
        if (update->removed || paused(update->target)) continue;
        RefPtr<Ref> hold(update->target);
        update->callback(kFrameSeconds);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        std::shared_ptr<Timer> timer = timers_[i];
        if (timer->removed || paused(timer->target)) continue;
        if (++timer->counted < timer->due) continue;
        float dt = static_cast<float>(timer->counted) * kFrameSeconds;
        timer->counted = 0;
        timer->due = timer->interval;
        if (timer->remaining == 0) {
            timer->removed = true;
            dirty_ = true;
        } else if (timer->remaining != kRepeatForever) {
            --timer->remaining;
        }
        RefPtr<Ref> hold(timer->target);
        timer->callback(dt);
    }
    ticking_ = false;
    compact();
    for (auto& u : pendingUpdates_) insertUpdate(std::move(u));
    pendingUpdates_.clear();
    std::move(pendingTimers_.begin(), pendingTimers_.end(), std::back_inserter(timers_));
    pendingTimers_.clear();
    if (actionManager_) actionManager_->update();
}

}  // namespace eng
