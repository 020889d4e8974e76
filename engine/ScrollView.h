#pragma once
// A scroll view: a window of `viewSize` (its own content rectangle, bottom-left at its
// position) onto a container node that the user drags.
//
// The content offset is the container's position inside the view; it stays between
// minContainerOffset (the container's far end at the view's edge) and maxContainerOffset
// (0, 0). Touches that begin inside the view rectangle are claimed (swallowed) and drag the
// container along the scroll direction; on release the container keeps gliding and slows
// down. A mouse wheel turned over the view moves the container kWheelLineStep units a line
// (a line up shows what lies above). The view does not clip: whatever of the container lies
// outside the view rectangle is still drawn, so screens cover the edges with a mask picture.
//
// Children added to the scroll view go into the container.
#include "engine/Node.h"

namespace eng {

class ScrollView;
class TouchListener;

// Told after every change of the content offset. The view does not zoom, so
// scrollViewDidZoom is never called; it is there for delegates written for views that do.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // A null container gets an empty node. The container keeps its position, which is the
    // initial offset; give it anchor (0, 0) (layers ignore their anchor anyway).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    const Size& getViewSize() const { return viewSize_; }
    void setViewSize(const Size& size);
    // The size of the scrolled content: sets the container's size as well.
    void setContentSize(const Size& size) override;
    Node* getContainer() const { return container_.get(); }
    // Replaces the container (null is ignored).
    void setContainer(Node* container);

    // Moves the container at once, or over kAnimationFrames frames when animated. The offset
    // is taken as given (not clamped), as a screen may place its content anywhere.
    void setContentOffset(const Point& offset, bool animated = false);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return Point(0, 0); }
    bool isDragging() const { return dragging_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether the container glides on, slowing down, after a flick (on by default).
    void setDecelerationEnabled(bool enabled) { decelerate_ = enabled; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }  // not retained
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    using Node::addChild;  // the shorter forms come here too
    void addChild(Node* child, int zOrder, int tag) override;

    void onEnter() override;
    void onExit() override;

    static constexpr int kAnimationFrames = 9;
    static constexpr float kWheelLineStep = 40.0f;

protected:
    ScrollView() = default;
    Point clamp(const Point& offset) const;
    void moveContainer(const Point& offset);
    void stopMotion();
    void glideStep();

    Size viewSize_;
    RefPtr<Node> container_;
    Direction direction_ = Direction::Vertical;
    ScrollViewDelegate* delegate_ = nullptr;
    bool touchEnabled_ = true;
    bool decelerate_ = true;
    bool dragging_ = false;
    int touchId_ = 0;
    Point velocity_;  // design units per frame while gliding
    uint64_t lastMoveFrame_ = 0;
    Point animationFrom_, animationTo_;
    int animationFrame_ = 0;
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
