#pragma once
// The scene graph node.
//
// Children are drawn in z-order, equal z in the order they were added (later on top), and
// hit-tested in the reverse order. Children with negative z draw before their parent's own
// picture. Position is the anchor point's place in the parent; rotation is in degrees,
// clockwise; opacity multiplies down the tree.
//
// Timers and actions belong to the node: they run while the node is in a running scene, are
// paused while it is not, and are stopped for good by cleanup (removing a node with cleanup,
// the default, cleans it and its subtree up).
#include <functional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Action;

class Node : public Ref {
public:
    ENG_CREATE_FUNC(Node)
    virtual bool init() { return true; }
    ~Node() override;

    // Hierarchy.
    virtual void addChild(Node* child);  // z of the child, tag unchanged
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;  // first match or null
    // Children in drawing order (z, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // The highest z among the children (0 when there are none).
    int getHighestChildZOrder() const;
    Node* getParent() const { return parent_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);  // reorders within the parent

    // Geometry.
    const Point& getPosition() const { return position_; }
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    const Point& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Point& anchor);
    // Layers and scenes place their bottom-left corner at the position whatever the anchor.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    float getScale() const { return scaleX_; }  // the x scale
    virtual void setScale(float scale);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color) { color_ = color; }

    // The node's rectangle (0, 0, content size) in its parent's coordinates.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The world position of a touch in this node's coordinates.
    Point convertTouchToNodeSpace(const class Touch* touch) const;

    // Lifecycle: called when the node joins or leaves a running scene (children after the
    // parent on enter, before it on exit). Entering resumes the node's timers and actions,
    // leaving pauses them; overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and timer of the node and its subtree and removes its listeners.
    virtual void cleanup();

    // Actions (see Action.h). The node retains the action while it runs.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers, in game time (one frame = 1/60 s; see Scheduler.h). A key names the timer for
    // unscheduling; scheduling an existing key replaces that timer and restarts its count.
    using TimerCallback = std::function<void(float dt)>;
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }  // calls update(dt) every frame
    void scheduleUpdateWithPriority(int priority);            // lower priorities run first
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Repeats every `interval` seconds (0: every frame), `repeat` extra times after the
    // first (kRepeatForever: forever), first firing after `delay` (or `interval` when 0).
    void schedule(const std::string& key, TimerCallback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Frames until the timer next fires; 0 when it is not scheduled.
    uint32_t scheduledFramesLeft(const std::string& key) const;
    void unscheduleAllTimers();  // and the update
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Drawing: visit draws the subtree into the list; draw draws the node's own picture with
    // `transform` (node to world) and `opacity` (displayed, 0..255).
    virtual void visit(DrawList& list, const AffineTransform& parentTransform,
                       uint8_t parentOpacity);
    virtual void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) {
        (void)list, (void)transform, (void)opacity;
    }
    uint8_t getDisplayedOpacity() const;  // own opacity times the ancestors'
    bool isVisibleInTree() const;         // this node and every ancestor visible

protected:
    Node();
    void sortChildrenIfNeeded() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // retained
    mutable bool childrenDirty_ = false;
    int tag_ = -1;
    std::string name_;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    Point position_;
    Point anchor_;
    bool ignoreAnchor_ = false;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Size contentSize_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;

private:
    void detachChild(Node* child, bool cleanup);
};

}  // namespace eng
