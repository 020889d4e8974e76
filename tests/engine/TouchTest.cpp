#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace {

using namespace eng;

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override { Director::reset(); }
    TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

    // A listener on `owner` that logs its events under `name`.
    TouchListener* listen(Node* owner, const std::string& name, bool claims, bool swallows) {
        TouchListener* l = TouchListener::create();
        l->swallowTouches = swallows;
        l->onTouchBegan = [this, name, claims](Touch*) {
            log_.push_back("began " + name);
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*) { log_.push_back("moved " + name); };
        l->onTouchEnded = [this, name](Touch*) { log_.push_back("ended " + name); };
        l->onTouchCancelled = [this, name](Touch*) { log_.push_back("cancelled " + name); };
        touches()->addTouchListener(l, owner);
        return l;
    }
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(TouchTest, BeganGoesFrontMostFirstInReverseDrawingOrder) {
    Node* back = child(scene_, -1);
    Node* middle = child(scene_);
    Node* front = child(scene_, 5);
    Node* onTopOfMiddle = child(middle);
    Node* underMiddle = child(middle, -3);
    listen(back, "back", false, false);
    listen(middle, "middle", false, false);
    listen(middle, "middle later", false, false);
    listen(front, "front", false, false);
    listen(onTopOfMiddle, "middle child", false, false);
    listen(underMiddle, "under middle", false, false);
    listen(scene_, "scene", false, false);
    touches()->touchBegan(1, Point(1, 1));
    EXPECT_EQ(log_, (std::vector<std::string>{"began front", "began middle child",
                                              "began middle later", "began middle",
                                              "began under middle", "began scene", "began back"}));
}

TEST_F(TouchTest, ClaimersGetTheRestOfTheTouchAndSwallowingStopsIt) {
    struct Case {
        const char* what;
        bool frontClaims, frontSwallows, backClaims;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"swallowed", true, true, true, {"began front", "moved front", "ended front"}},
        {"claimed without swallowing",
         true,
         false,
         true,
         {"began front", "began back", "moved front", "moved back", "ended front", "ended back"}},
        {"not claimed: passes through",
         false,
         true,
         true,
         {"began front", "began back", "moved back", "ended back"}},
        {"nobody claims", false, false, false, {"began front", "began back"}},
    };
    for (const Case& c : cases) {
        log_.clear();
        Node* back = child(scene_);
        Node* front = child(scene_);
        listen(back, "back", c.backClaims, false);
        listen(front, "front", c.frontClaims, c.frontSwallows);
        touches()->touchBegan(3, Point(1, 1));
        touches()->touchMoved(3, Point(2, 2));
        touches()->touchMoved(4, Point(2, 2));  // an unknown touch goes nowhere
        touches()->touchEnded(3, Point(3, 3));
        touches()->touchEnded(3, Point(3, 3));  // already over
        EXPECT_EQ(log_, c.expected) << c.what;
        back->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(TouchTest, HiddenNotRunningAndDisabledListenersAreSkipped) {
    Node* hiddenParent = child(scene_);
    hiddenParent->setVisible(false);
    listen(child(hiddenParent), "in hidden", true, true);
    RefPtr<Node> offScene(Node::create());
    listen(offScene.get(), "off scene", true, true);
    listen(child(scene_), "disabled", true, true)->enabled = false;
    listen(child(scene_, -1), "plain", false, false);
    touches()->touchBegan(1, Point(1, 1));
    EXPECT_EQ(log_, (std::vector<std::string>{"began plain"}));
}

TEST_F(TouchTest, ARemovedClaimerGetsNothingMore) {
    Node* a = child(scene_);
    Node* b = child(scene_);
    TouchListener* first = listen(b, "b", true, false);
    listen(a, "a", true, false);
    touches()->touchBegan(1, Point(1, 1));
    touches()->removeListener(first);
    touches()->touchMoved(1, Point(2, 2));
    // Cleanup of a node removes its listeners too.
    a->removeFromParent();
    touches()->touchEnded(1, Point(2, 2));
    EXPECT_EQ(log_, (std::vector<std::string>{"began b", "began a", "moved a"}));
}

TEST_F(TouchTest, TouchesCarryTheirLocations) {
    std::vector<Point> seen;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchEnded = [&](Touch* t) {
        EXPECT_EQ(t->getId(), 9);
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getLocation());
    };
    touches()->addTouchListener(l, scene_);
    touches()->touchBegan(9, Point(1, 2));
    touches()->touchMoved(9, Point(3, 4));
    touches()->touchEnded(9, Point(5, 6));
    EXPECT_EQ(seen, (std::vector<Point>{{1, 2}, {3, 4}, {1, 2}, {5, 6}}));
}

// Removes itself on the touch's end, then still uses its own members.
struct ClosingLayer : Layer {
    ENG_CREATE_FUNC(ClosingLayer)
    bool onTouchBegan(Touch*) override { return true; }
    void onTouchEnded(Touch*) override {
        removeFromParent();
        closed = true;
    }
    void keyBackClicked() override {
        removeFromParent();
        closed = true;
    }
    bool closed = false;
};

TEST_F(TouchTest, AHandlerMayRemoveItsOwnLayer) {
    for (bool byKey : {false, true}) {
        ClosingLayer* layer = ClosingLayer::create();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene_->addChild(layer);
        AutoreleasePool::shared().drain();  // the scene holds the only reference
        if (byKey) {
            touches()->backKey();
        } else {
            touches()->touchBegan(1, Point(1, 1));
            touches()->touchEnded(1, Point(1, 1));
        }
        EXPECT_EQ(scene_->getChildrenCount(), 0u);
    }
}

struct TapLayer : Layer {
    ENG_CREATE_FUNC(TapLayer)
    bool onTouchBegan(Touch* touch) override {
        log.push_back("began " + std::to_string(static_cast<int>(touch->getLocation().x)));
        return true;
    }
    void onTouchEnded(Touch*) override { log.push_back("ended"); }
    void keyBackClicked() override { log.push_back("back"); }
    std::vector<std::string> log;
};

TEST_F(TouchTest, LayersEnabledBeforeRunningReceiveOnceRunning) {
    RefPtr<TapLayer> top(TapLayer::create());
    RefPtr<TapLayer> below(TapLayer::create());
    for (TapLayer* layer : {top.get(), below.get()}) {
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
    }
    below->setSwallowsTouches(false);
    touches()->touchBegan(1, Point(7, 0));
    touches()->backKey();
    EXPECT_TRUE(top->log.empty());
    scene_->addChild(below.get());
    scene_->addChild(top.get());
    touches()->touchBegan(1, Point(7, 0));
    touches()->touchEnded(1, Point(7, 0));
    EXPECT_EQ(top->log, (std::vector<std::string>{"began 7", "ended"}));
    EXPECT_TRUE(below->log.empty());  // the top layer swallows by default

    top->setSwallowsTouches(false);
    top->setTouchEnabled(false);
    touches()->touchBegan(2, Point(8, 0));
    EXPECT_EQ(below->log, (std::vector<std::string>{"began 8"}));
    EXPECT_FALSE(top->isTouchEnabled());
}

TEST_F(TouchTest, BackKeyGoesToEveryRunningKeyListenerFrontMostFirst) {
    std::vector<std::string> log;
    auto keyOn = [&](Node* owner, const std::string& name) {
        KeyListener* k = KeyListener::create();
        k->onBackKey = [&log, name] { log.push_back(name); };
        touches()->addKeyListener(k, owner);
        return k;
    };
    Node* hidden = child(scene_, 3);
    hidden->setVisible(false);
    keyOn(child(scene_, 1), "middle");
    keyOn(hidden, "hidden but running");
    keyOn(scene_, "scene");
    keyOn(child(scene_, 2), "disabled")->enabled = false;
    RefPtr<Node> offScene(Node::create());
    keyOn(offScene.get(), "off scene");
    // A handler that removes another listener's node before its turn.
    Node* victim = child(scene_, -1);
    keyOn(victim, "victim");
    keyOn(child(scene_, 4), "front")->onBackKey = [&] {
        log.push_back("front");
        victim->removeFromParent();
    };
    touches()->backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"front", "hidden but running", "middle", "scene"}));
}

// An overlay that closes itself on the back key swallows it: the screen behind, which would
// act on the state the overlay's handler just changed, does not get the same press.
TEST_F(TouchTest, ASwallowingKeyListenerEndsTheBackKeysDispatch) {
    std::vector<std::string> log;
    Node* screen = child(scene_, 1);
    Node* overlay = child(scene_, 2);
    KeyListener* behind = KeyListener::create();
    behind->onBackKey = [&] { log.push_back("screen"); };
    touches()->addKeyListener(behind, screen);
    KeyListener* front = KeyListener::create();
    front->swallowBackKey = true;
    front->onBackKey = [&] {
        log.push_back("overlay closes");
        overlay->removeFromParent();
    };
    touches()->addKeyListener(front, overlay);
    touches()->backKey();
    touches()->backKey();  // the overlay is gone: the screen gets this one
    EXPECT_EQ(log, (std::vector<std::string>{"overlay closes", "screen"}));
}

TEST_F(TouchTest, AListenerMayRemoveItselfAndOthersDuringDispatch) {
    Node* a = child(scene_);
    Node* b = child(scene_);
    TouchListener* behind = listen(a, "a", true, false);
    TouchListener* front = listen(b, "b", true, false);
    front->onTouchBegan = [&](Touch*) {
        log_.push_back("began b");
        touches()->removeListener(behind);
        touches()->removeListener(front);
        return true;
    };
    touches()->touchBegan(1, Point(1, 1));
    touches()->touchEnded(1, Point(1, 1));
    EXPECT_EQ(log_, (std::vector<std::string>{"began b"}));
}

}  // namespace
