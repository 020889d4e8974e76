#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Touch.h"

namespace eng {

namespace {
const char* const kGlideTimer = "ScrollView.glide";
const char* const kAnimationTimer = "ScrollView.animate";
// Gliding speed kept from one frame to the next, and the speed (units per frame) at which it
// stops.
constexpr float kGlideFriction = 0.92f;
constexpr float kGlideStopSpeed = 0.5f;
// A release later than this many frames after the last move is a stop, not a flick.
constexpr uint64_t kFlickFrames = 2;
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());

    listener_.reset(TouchListener::create());
    listener_->swallowTouches = true;
    listener_->onTouchBegan = [this](Touch* touch) {
        if (!touchEnabled_ || dragging_ || !isVisibleInTree()) return false;
        Point local = convertTouchToNodeSpace(touch);
        if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
        stopMotion();
        dragging_ = true;
        touchId_ = touch->getId();
        velocity_ = Point();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch) {
        if (!dragging_ || touch->getId() != touchId_) return;
        Point delta = convertToNodeSpace(touch->getLocation()) -
                      convertToNodeSpace(touch->getPreviousLocation());
        if (direction_ == Direction::Vertical) delta.x = 0;
        if (direction_ == Direction::Horizontal) delta.y = 0;
        velocity_ = delta;
        lastMoveFrame_ = Director::getInstance()->getTotalFrames();
        moveContainer(clamp(getContentOffset() + delta));
    };
    listener_->onTouchEnded = [this](Touch* touch) {
        if (!dragging_ || touch->getId() != touchId_) return;
        dragging_ = false;
        bool flicked = Director::getInstance()->getTotalFrames() <= lastMoveFrame_ + kFlickFrames;
        if (decelerate_ && flicked && velocity_.length() >= kGlideStopSpeed) {
            schedule(kGlideTimer, [this](float) { glideStep(); });
        }
    };
    listener_->onTouchCancelled = [this](Touch* touch) {
        if (touch->getId() == touchId_) dragging_ = false;
    };
    listener_->onScroll = [this](const Point& at, float lines) {
        if (!touchEnabled_ || dragging_) return false;
        Point local = convertToNodeSpace(at);
        if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
        stopMotion();
        // The content follows the wheel as it follows a finger dragged down for a line up.
        Point delta = direction_ == Direction::Horizontal ? Point(lines * kWheelLineStep, 0)
                                                          : Point(0, -lines * kWheelLineStep);
        moveContainer(clamp(getContentOffset() + delta));
        return true;
    };
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (container_) container_->setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container_ == container) return;
    stopMotion();
    if (container_) Node::removeChild(container_.get(), true);
    container_.reset(container);
    Node::addChild(container, container->getZOrder(), container->getTag());
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    container_->addChild(child, zOrder, tag);
}

Point ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Point ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    return Point(std::min(0.0f, viewSize_.width - content.width * container_->getScaleX()),
                 std::min(0.0f, viewSize_.height - content.height * container_->getScaleY()));
}

Point ScrollView::clamp(const Point& offset) const {
    Point low = minContainerOffset();
    Point high = maxContainerOffset();
    return Point(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    stopMotion();
    if (!animated) {
        moveContainer(offset);
        return;
    }
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationFrame_ = 0;
    schedule(kAnimationTimer, [this](float) {
        ++animationFrame_;
        float t = static_cast<float>(animationFrame_) / kAnimationFrames;
        if (animationFrame_ >= kAnimationFrames) {
            unschedule(kAnimationTimer);
            moveContainer(animationTo_);
            return;
        }
        moveContainer(animationFrom_ + (animationTo_ - animationFrom_) * t);
    });
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) dragging_ = false;
}

void ScrollView::moveContainer(const Point& offset) {
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::stopMotion() {
    unschedule(kGlideTimer);
    unschedule(kAnimationTimer);
}

void ScrollView::glideStep() {
    Point target = getContentOffset() + velocity_;
    Point clamped = clamp(target);
    // Against an edge the glide stops in that direction.
    if (clamped.x != target.x) velocity_.x = 0;
    if (clamped.y != target.y) velocity_.y = 0;
    velocity_ = velocity_ * kGlideFriction;
    moveContainer(clamped);
    if (velocity_.length() < kGlideStopSpeed) unschedule(kGlideTimer);
}

void ScrollView::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTouchListener(listener_.get(), this);
}

void ScrollView::onExit() {
    dragging_ = false;
    stopMotion();
    Director::getInstance()->getTouchDispatcher()->removeListener(listener_.get());
    Node::onExit();
}

}  // namespace eng
