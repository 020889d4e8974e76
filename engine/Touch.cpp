#include "engine/Touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace eng {

Touch* Touch::create() {
    auto* touch = new Touch();
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(int id, const Point& location) {
    id_ = id;
    previous_ = started_ ? location_ : location;
    if (!started_) start_ = location;
    location_ = location;
    started_ = true;
}

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

void TouchDispatcher::addTouchListener(TouchListener* listener, Node* owner) {
    if (!listener || !owner) {
        log("TouchDispatcher::addTouchListener: null listener or node");
        return;
    }
    if (!hasListener(listener)) entries_.push_back(Entry{listener, owner, false});
}

void TouchDispatcher::addKeyListener(KeyListener* listener, Node* owner) {
    if (!listener || !owner) {
        log("TouchDispatcher::addKeyListener: null listener or node");
        return;
    }
    if (!hasListener(listener)) entries_.push_back(Entry{listener, owner, true});
}

const TouchDispatcher::Entry* TouchDispatcher::findEntry(const Ref* listener) const {
    for (const Entry& entry : entries_) {
        if (entry.listener.get() == listener) return &entry;
    }
    return nullptr;
}

bool TouchDispatcher::hasListener(const Ref* listener) const {
    return listener && findEntry(listener);
}

void TouchDispatcher::removeListener(Ref* listener) {
    // Move the removed entries out before releasing them: a listener's destruction may
    // release objects that call back into the dispatcher.
    std::vector<Entry> removed;
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.listener.get() != listener; });
    std::move(it, entries_.end(), std::back_inserter(removed));
    entries_.erase(it, entries_.end());
}

void TouchDispatcher::removeListenersForNode(Node* owner) {
    std::vector<Entry> removed;
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.owner != owner; });
    std::move(it, entries_.end(), std::back_inserter(removed));
    entries_.erase(it, entries_.end());
}

void TouchDispatcher::removeAllListeners() {
    std::vector<Entry> entries;
    std::vector<Claim> claims;
    entries.swap(entries_);
    claims.swap(claims_);
}

namespace {

void collectInDrawingOrder(Node* node, bool visibleOnly, std::vector<Node*>& out) {
    if (visibleOnly && !node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        collectInDrawingOrder(children[i], visibleOnly, out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawingOrder(children[i], visibleOnly, out);
}

}  // namespace

std::vector<RefPtr<Ref>> TouchDispatcher::orderedFrontToBack(bool keys, bool visibleOnly) const {
    std::vector<RefPtr<Ref>> ordered;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return ordered;
    std::unordered_map<const Node*, std::vector<const Entry*>> byOwner;
    for (const Entry& entry : entries_) {
        if (entry.key == keys) byOwner[entry.owner].push_back(&entry);
    }
    if (byOwner.empty()) return ordered;
    std::vector<Node*> nodes;
    collectInDrawingOrder(scene, visibleOnly, nodes);
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        auto found = byOwner.find(*node);
        if (found == byOwner.end()) continue;
        for (auto entry = found->second.rbegin(); entry != found->second.rend(); ++entry) {
            ordered.push_back((*entry)->listener);
        }
    }
    return ordered;
}

void TouchDispatcher::touchBegan(int id, const Point& location) {
    auto stale =
        std::find_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
    if (stale != claims_.end()) {
        log("TouchDispatcher: touch %d began again before it ended", id);
        Claim dropped = std::move(*stale);
        claims_.erase(stale);
    }
    RefPtr<Touch> touch(Touch::create());
    touch->setTouchInfo(id, location);
    std::vector<RefPtr<TouchListener>> claimers;
    for (auto& ref : orderedFrontToBack(false, true)) {
        // An earlier listener may have removed this one or hidden its node.
        const Entry* entry = findEntry(ref.get());
        if (!entry || !entry->owner->isRunning() || !entry->owner->isVisibleInTree()) continue;
        RefPtr<Node> owner(entry->owner);  // a handler may remove and release its own node
        auto* listener = static_cast<TouchListener*>(ref.get());
        // Handlers are copied before the call: one may replace itself.
        std::function<bool(Touch*)> began = listener->onTouchBegan;
        if (!listener->enabled || !began || !began(touch.get())) continue;
        claimers.emplace_back(listener);
        if (listener->swallowTouches) break;
    }
    if (!claimers.empty()) claims_.push_back(Claim{id, touch, std::move(claimers)});
}

void TouchDispatcher::deliver(int id, const Point& location, Phase phase) {
    auto it =
        std::find_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
    if (it == claims_.end()) return;
    RefPtr<Touch> touch = it->touch;
    std::vector<RefPtr<TouchListener>> claimers = it->claimers;
    if (phase != Phase::Moved) claims_.erase(it);
    touch->setTouchInfo(id, location);
    for (auto& listener : claimers) {
        const Entry* entry = findEntry(listener.get());
        if (!entry) continue;
        RefPtr<Node> owner(entry->owner);
        std::function<void(Touch*)> handler = phase == Phase::Moved   ? listener->onTouchMoved
                                              : phase == Phase::Ended ? listener->onTouchEnded
                                                                      : listener->onTouchCancelled;
        if (handler) handler(touch.get());
    }
}

void TouchDispatcher::touchMoved(int id, const Point& location) {
    deliver(id, location, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Point& location) {
    deliver(id, location, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, const Point& location) {
    deliver(id, location, Phase::Cancelled);
}

void TouchDispatcher::scrollWheel(const Point& location, float lines) {
    for (auto& ref : orderedFrontToBack(false, true)) {
        const Entry* entry = findEntry(ref.get());
        if (!entry || !entry->owner->isRunning() || !entry->owner->isVisibleInTree()) continue;
        RefPtr<Node> owner(entry->owner);
        auto* listener = static_cast<TouchListener*>(ref.get());
        std::function<bool(const Point&, float)> scroll = listener->onScroll;
        if (listener->enabled && scroll && scroll(location, lines)) return;
    }
}

void TouchDispatcher::backKey() {
    for (auto& ref : orderedFrontToBack(true, false)) {
        const Entry* entry = findEntry(ref.get());
        if (!entry || !entry->owner->isRunning()) continue;
        RefPtr<Node> owner(entry->owner);
        auto* listener = static_cast<KeyListener*>(ref.get());
        std::function<void()> handler = listener->onBackKey;
        if (!listener->enabled || !handler) continue;
        const bool swallows = listener->swallowBackKey;
        handler();
        if (swallows) return;
    }
}

}  // namespace eng
