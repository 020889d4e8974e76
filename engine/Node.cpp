/*
 * Keeps the node tree, works out transforms, moves nodes on and off screen and draws them. A
 * parent holds a reference to each child from addChild until detachChild or its own destructor,
 * while parent_ is a plain back pointer. onEnter and onExit walk the tree to switch running_ and
 * to resume or pause timers and actions, which the Director's Scheduler and ActionManager hold by
 * node. Children are sorted lazily, so code that depends on their order goes through getChildren.
 * Transforms are rebuilt from the fields on every call, so the setters have nothing to invalidate.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace eng {

namespace {

// Stamped on a child when it is added or reordered: equal z draws in this order.
unsigned gNextArrival = 0;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}

constexpr float kPi = 3.14159265358979323846f;

// Holds a reference to every node in the copy, so callbacks run during a walk can add, remove or
// release children without upsetting the loop. Callers still recheck parent_, since a copied child
// may have left by the time its turn comes.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& nodes) {
    return std::vector<RefPtr<Node>>(nodes.begin(), nodes.end());
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    // runAction, schedule and onExit may have left this pointer paused; resuming undoes that
    // before the address can be used again.
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getScheduler()->resumeTarget(this);
    director->getTouchDispatcher()->removeListenersForNode(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
    std::vector<Node*> children;
    // The list is emptied before any child is released, so code run by a release finds no
    // half-freed entries. A child kept alive by another reference gets a null parent_ instead of a
    // dangling one.
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
}

// Hierarchy.

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) {
        log("Node::addChild: null child or the node itself");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // Walks up from this node, because adding an ancestor as a child would close a loop and the
    // walks along parent_ would never end.
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == child) {
            log("Node::addChild: the child is an ancestor of the node");
            return;
        }
    }
    // This reference is given back by detachChild or by the parent's destructor.
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = ++gNextArrival;
    // Appending in order keeps the list sorted; anything else sorts on the next read.
    if (!children_.empty() && !childrenDirty_ && children_.back()->zOrder_ > zOrder) {
        // With orders 0 and 5 in the list, adding 3 sets the flag; adding another 5 does not, as
        // its newer arrival number already puts it last.
        childrenDirty_ = true;
    }
    children_.push_back(child);
    // Comes last, so that onEnter finds the child already linked to its parent and in the list.
    if (running_) child->onEnter();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive to the end of the function, even if its callbacks or the release below
    // drop the other references.
    RefPtr<Node> hold(child);
    // onExit and cleanup run while the child is still attached, so they can reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may have detached it already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RefPtr<Node> self(this);
    for (auto& child : snapshot(children_)) {
        // The callbacks of an earlier child may have removed this one or moved it to another
        // parent; then it is left alone.
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++gNextArrival;
    if (childrenDirty_) return;
    // Sorted children stay sorted when the child moves straight to its new place (after every
    // child of the same order, being the newest): cheaper than sorting them all again, which
    // matters when moving pictures are brought to the front every frame.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    // The child is out of the list by now. If the rest have orders 0, 1, 1, 2 and the new order is
    // 1, the search gives the place just before the 2.
    auto place = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                  [](int z, const Node* node) { return z < node->zOrder_; });
    children_.insert(place, child);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    // When several children share a tag, the first in drawing order is returned.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // std::sort is not stable, so the arrival number has to decide between equal orders; it keeps
    // later additions in front.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

int Node::getHighestChildZOrder() const {
    if (children_.empty()) return 0;
    return getChildren().back()->zOrder_;
}

// Geometry.

void Node::setPosition(const Point& position) {
    position_ = position;
}
void Node::setAnchorPoint(const Point& anchor) {
    anchor_ = anchor;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

// Turns the four corners into parent coordinates and takes the upright box around them. A 4 by 2
// node at the origin with anchor (0, 0), rotated by 90 degrees, gives x 0, y -4, width 2, height
// 4, up to rounding.
Rect Node::boundingBox() const {
    AffineTransform t = nodeToParentTransform();
    Point corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                        t.apply({contentSize_.width, contentSize_.height}),
                        t.apply({0, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform Node::nodeToParentTransform() const {
    // Scale, then rotate clockwise (y up), about the anchor point, which lands on position.
    float radians = rotation_ * kPi / 180.0f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    Point anchor = ignoreAnchor_
                       ? Point()
                       : Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Solves for the offset that puts the anchor on position_. A 100 by 50 node, unrotated, with
    // anchor (0.5, 0.5), scale 2 and position (200, 100) has its anchor at (50, 25), so tx is 200
    // - 100 = 100 and ty is 100 - 50 = 50.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The order matters: the node's own transform applies first, then each parent's, from the
    // inside out.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// Lifecycle.

void Node::onEnter() {
    // Set before the children are entered: a child added from one of their onEnter calls is not in
    // the snapshot, but addChild sees running_ and enters it.
    running_ = true;
    resumeSchedulerAndActions();
    RefPtr<Node> self(this);
    for (auto& child : snapshot(getChildren())) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    RefPtr<Node> self(this);
    // The reverse of onEnter: children leave first, and this node stays running until they are
    // done.
    for (auto& child : snapshot(getChildren())) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    pauseSchedulerAndActions();
    running_ = false;
}

// Drops actions, timers and touch listeners for the whole subtree but leaves the tree itself and
// running_ as they are. Removing a child without cleanup therefore only pauses its timers and
// actions, and they go on when it is added to a running parent again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    Director::getInstance()->getTouchDispatcher()->removeListenersForNode(this);
    RefPtr<Node> self(this);
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this) child->cleanup();
    }
}

// Actions.

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action");
        return nullptr;
    }
    // An action started off screen is held back until onEnter resumes the node.
    if (!running_) actions()->pauseTarget(this);
    actions()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->getTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// Timers.

void Node::scheduleUpdateWithPriority(int priority) {
    if (!running_) scheduler()->pauseTarget(this);
    // The lambda holds a bare this; the destructor unschedules everything for the node, so the
    // callback does not outlive it.
    scheduler()->scheduleUpdate(this, priority, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat,
                    float delay) {
    if (!running_) scheduler()->pauseTarget(this);
    scheduler()->schedule(this, key, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(this, key);
}

uint32_t Node::scheduledFramesLeft(const std::string& key) const {
    return scheduler()->framesLeft(this, key);
}

void Node::unscheduleAllTimers() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// Drawing.

void Node::visit(DrawList& list, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!visible_) return;
    AffineTransform transform = nodeToParentTransform().concat(parentTransform);
    // Each level scales and rounds down: 128 under a parent at 128 gives 16384 / 255, which is 64.
    auto opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    // The children are sorted, so this loop draws those with a negative order behind the node and
    // stops at the first other one; i carries on from there after draw. Orders -1, 0, 2 give -1,
    // the node, 0, 2.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) {
        children[i]->visit(list, transform, opacity);
    }
    draw(list, transform, opacity);
    for (; i < children.size(); ++i) children[i]->visit(list, transform, opacity);
}

// Recurses to the topmost node, which counts as having a parent at 255.
uint8_t Node::getDisplayedOpacity() const {
    // Same rounding as visit: each level multiplies by its parent's displayed opacity.
    unsigned parent = parent_ ? parent_->getDisplayedOpacity() : 255;
    return static_cast<uint8_t>(opacity_ * parent / 255);
}

// One hidden ancestor is enough to hide the node, just as visit skips the whole subtree of a
// hidden node. Whether the node is running is not looked at.
bool Node::isVisibleInTree() const {
    for (const Node* p = this; p; p = p->parent_) {
        if (!p->visible_) return false;
    }
    return true;
}

}  // namespace eng
