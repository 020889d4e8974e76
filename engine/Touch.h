#pragma once
// Touches in design coordinates and the one-by-one listeners that receive them.
//
// A began touch goes to the listeners front-most first (the reverse of drawing order of the
// nodes that own them). A listener whose onTouchBegan returns true claims the touch and gets
// its moved and ended events; if it also swallows, listeners behind it never see the touch.
// Listeners whose node is not running, or is hidden (itself or an ancestor), or that are
// disabled, are skipped. The order is computed when the touch begins, by walking the running
// scene. Moved, ended and cancelled go to the claimers of that touch id, in the order they
// claimed it; a listener removed while it holds a claim gets nothing more.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Node;

class Touch : public Ref {
public:
    static Touch* create();
    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    void setTouchInfo(int id, const Point& location);  // keeps the previous location

private:
    int id_ = 0;
    Point location_, previous_, start_;
    bool started_ = false;
};

class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    // A mouse wheel turned with the pointer at a point: `lines` up (positive) or down.
    // Returns whether the listener used it; the first that does takes it.
    std::function<bool(const Point& at, float lines)> onScroll;
    bool swallowTouches = false;
    bool enabled = true;
};

// The back key goes to every enabled listener whose node is in the running scene, hidden or
// not, front-most first, until one that swallows the key has handled it: an overlay that
// closes itself on the press swallows it, so that the screen behind does not act on the same
// press as well.
class KeyListener : public Ref {
public:
    static KeyListener* create();
    std::function<void()> onBackKey;
    bool swallowBackKey = false;
    bool enabled = true;
};

class TouchDispatcher {
public:
    // Registers a listener for a node (retained until removed). Adding a listener twice is
    // ignored. Listeners of the same node are asked later-added first.
    void addTouchListener(TouchListener* listener, Node* owner);
    void addKeyListener(KeyListener* listener, Node* owner);
    void removeListener(Ref* listener);  // either kind
    void removeListenersForNode(Node* owner);
    void removeAllListeners();  // and forgets the touches in progress
    bool hasListener(const Ref* listener) const;

    // Entry points for the host, with locations already in design coordinates.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    // The wheel goes to the touch listeners under the same rules as a began touch, front-most
    // first, until one uses it.
    void scrollWheel(const Point& location, float lines);
    void backKey();

private:
    struct Entry {
        RefPtr<Ref> listener;
        Node* owner;  // weak: nodes remove their listeners on cleanup and destruction
        bool key;
    };
    // Listeners of the running scene's nodes, front-most first (a node's later-added
    // listeners before its earlier ones). Hidden subtrees are left out when `visibleOnly`.
    std::vector<RefPtr<Ref>> orderedFrontToBack(bool keys, bool visibleOnly) const;
    const Entry* findEntry(const Ref* listener) const;
    struct Claim {
        int id;
        RefPtr<Touch> touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, const Point& location, Phase phase);
    std::vector<Entry> entries_;
    std::vector<Claim> claims_;
};

}  // namespace eng
