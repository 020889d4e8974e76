#include "engine/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static auto* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name,
                                     Ref* sender) {
    if (hasObserver(target, name)) return;
    observers_.push_back(
        std::make_shared<Observer>(Observer{target, name, std::move(handler), sender}));
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::vector<std::shared_ptr<Observer>> removed;
    auto it = std::stable_partition(observers_.begin(), observers_.end(), [&](const auto& o) {
        return !(o->target == target && o->name == name);
    });
    for (auto r = it; r != observers_.end(); ++r) (*r)->removed = true;
    std::move(it, observers_.end(), std::back_inserter(removed));
    observers_.erase(it, observers_.end());
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::vector<std::shared_ptr<Observer>> removed;
    auto it = std::stable_partition(observers_.begin(), observers_.end(),
                                    [&](const auto& o) { return o->target != target; });
    for (auto r = it; r != observers_.end(); ++r) (*r)->removed = true;
    std::move(it, observers_.end(), std::back_inserter(removed));
    observers_.erase(it, observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& o : observers_) {
        if (o->name == name && (!o->sender || o->sender == object)) matching.push_back(o);
    }
    RefPtr<Ref> holdObject(object);
    for (const auto& o : matching) {
        if (o->removed || !o->handler) continue;
        RefPtr<Ref> holdTarget(o->target);
        o->handler(object);
    }
}

}  // namespace eng
