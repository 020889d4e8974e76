#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

using namespace eng;

// A node that records when it is drawn, entered, left and destroyed.
struct Probe : Node {
    static Probe* make(std::string name, std::vector<std::string>* log) {
        auto* p = new Probe();
        p->setName(std::move(name));
        p->log_ = log;
        p->autorelease();
        return p;
    }
    void draw(DrawList& list, const AffineTransform&, uint8_t) override {
        (void)list;
        log_->push_back("draw " + getName());
    }
    void onEnter() override {
        log_->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        log_->push_back("exit " + getName());
    }
    ~Probe() override { log_->push_back("gone " + getName()); }
    std::vector<std::string>* log_ = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { Director::reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    std::vector<std::string> log_;
};

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

TEST_F(NodeTest, ChildrenAreRetainedAndReleasedWithTheirParent) {
    RefPtr<Node> parent(Node::create());
    Probe* child = Probe::make("c", &log_);
    parent->addChild(child);
    AutoreleasePool::shared().drain();  // the parent's reference keeps the child
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), parent.get());

    RefPtr<Probe> kept(Probe::make("k", &log_));
    parent->addChild(kept.get());
    parent.reset();
    EXPECT_EQ(log_, (std::vector<std::string>{"gone c"}));
    EXPECT_EQ(kept->getParent(), nullptr);
}

TEST_F(NodeTest, ChildrenOrderByZThenArrival) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> adds;
        std::vector<std::string> reorders;  // each moved to z 1
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"equal z in insertion order", {{"a", 0}, {"b", 0}, {"c", 0}}, {}, {"a", "b", "c"}},
        {"z first", {{"a", 2}, {"b", -1}, {"c", 0}, {"d", 2}}, {}, {"b", "c", "a", "d"}},
        {"reorder puts the child after its new equals",
         {{"a", 1}, {"b", 1}, {"c", 0}},
         {"c"},
         {"a", "b", "c"}},
        {"reorder again moves it last among equals",
         {{"a", 1}, {"b", 0}, {"c", 0}},
         {"b", "a"},
         {"c", "b", "a"}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> parent(Node::create());
        for (auto& [name, z] : c.adds) {
            Node* n = Node::create();
            n->setName(name);
            parent->addChild(n, z);
        }
        for (auto& name : c.reorders) {
            for (Node* child : parent->getChildren()) {
                if (child->getName() == name) {
                    parent->reorderChild(child, 1);
                    break;
                }
            }
        }
        EXPECT_EQ(names(parent.get()), c.expected) << c.what;
    }
}

TEST_F(NodeTest, HighestChildZOrderAllowsGoingToTheFront) {
    RefPtr<Node> parent(Node::create());
    EXPECT_EQ(parent->getHighestChildZOrder(), 0);
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 7);
    parent->addChild(b, -2);
    EXPECT_EQ(parent->getHighestChildZOrder(), 7);
    b->setZOrder(parent->getHighestChildZOrder() + 3);
    EXPECT_EQ(b->getZOrder(), 10);
    EXPECT_EQ(parent->getChildren().back(), b);
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenFirstAndSkipsHiddenSubtrees) {
    RefPtr<Probe> root(Probe::make("root", &log_));
    Probe* back = Probe::make("back", &log_);
    Probe* front = Probe::make("front", &log_);
    Probe* hidden = Probe::make("hidden", &log_);
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    hidden->addChild(Probe::make("inHidden", &log_));
    hidden->setVisible(false);
    back->addChild(Probe::make("inBack", &log_), -5);
    DrawList list;
    root->visit(list, AffineTransform::identity(), 255);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"draw inBack", "draw back", "draw root", "draw front"}));
    EXPECT_FALSE(hidden->getChildren()[0]->isVisibleInTree());
    EXPECT_TRUE(front->isVisibleInTree());
}

TEST_F(NodeTest, DisplayedOpacityMultipliesDownTheTree) {
    RefPtr<LayerColor> outer(LayerColor::create(Color4B(10, 20, 30, 128), 10, 10));
    LayerColor* inner = LayerColor::create(Color4B(1, 2, 3, 128), 5, 5);
    outer->addChild(inner);
    EXPECT_EQ(inner->getDisplayedOpacity(), 64);  // 128 * 128 / 255
    DrawList list;
    outer->visit(list, AffineTransform::identity(), 255);
    ASSERT_EQ(list.quads().size(), 2u);
    EXPECT_EQ(list.quads()[0].color, Color4B(10, 20, 30, 128));
    EXPECT_EQ(list.quads()[1].color, Color4B(1, 2, 3, 64));
    EXPECT_EQ(list.quads()[1].texture, nullptr);
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePosition) {
    struct Case {
        const char* what;
        Point position, anchor;
        float rotation, scaleX, scaleY;
        Point local, expectedWorld;
    };
    const Case cases[] = {
        {"anchor at the centre", {100, 50}, {0.5f, 0.5f}, 0, 1, 1, {0, 0}, {90, 30}},
        {"scale about the anchor", {100, 50}, {0.5f, 0.5f}, 0, 2, 3, {20, 40}, {120, 110}},
        // Clockwise with y up: the local x axis turns to point down.
        {"rotation is clockwise", {0, 0}, {0, 0}, 90, 1, 1, {10, 0}, {0, -10}},
        {"rotation about the anchor", {100, 100}, {0.5f, 0.5f}, 180, 1, 1, {0, 0}, {110, 120}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> parent(Node::create());
        parent->setPosition(5, 5);
        Node* n = Node::create();
        n->setContentSize(Size(20, 40));
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setRotation(c.rotation);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        parent->addChild(n);
        Point world = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.expectedWorld.x + 5, 1e-3) << c.what;
        EXPECT_NEAR(world.y, c.expectedWorld.y + 5, 1e-3) << c.what;
        Point back = n->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
    }
}

TEST_F(NodeTest, LayersAndScenesIgnoreTheAnchor) {
    RefPtr<Layer> layer(Layer::create());
    layer->setAnchorPoint(Point(0.5f, 0.5f));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getContentSize(), Size(800, 480));
    EXPECT_EQ(layer->convertToWorldSpace(Point(0, 0)), Point(10, 20));
    EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 800, 480));
    RefPtr<Scene> scene(Scene::create());
    scene->setAnchorPoint(Point(1, 1));
    EXPECT_EQ(scene->convertToWorldSpace(Point(3, 4)), Point(3, 4));
}

TEST_F(NodeTest, EnterAndExitPropagateParentFirstOnEnterChildrenFirstOnExit) {
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance()->runWithScene(scene.get());
    Probe* a = Probe::make("a", &log_);
    a->addChild(Probe::make("b", &log_));
    scene->addChild(a);
    EXPECT_TRUE(a->getChildren()[0]->isRunning());
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(log_, (std::vector<std::string>{"enter a", "enter b", "exit b", "exit a"}));
}

TEST_F(NodeTest, RemovingWithoutCleanupPausesAndKeepsTimersAndActions) {
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance()->runWithScene(scene.get());
    RefPtr<Node> kept(Node::create());
    RefPtr<Node> cleaned(Node::create());
    Node* child = Node::create();
    cleaned->addChild(child);  // cleanup reaches the subtree
    scene->addChild(kept.get());
    scene->addChild(cleaned.get());
    int keptTicks = 0, cleanedTicks = 0;
    for (Node* n : {kept.get(), cleaned.get(), child}) {
        int* counter = n == kept.get() ? &keptTicks : &cleanedTicks;
        n->schedule("t", [counter](float) { ++*counter; });
        n->runAction(MoveBy::create(1, Point(60, 0)));
    }
    frames(10);
    EXPECT_EQ(keptTicks, 10);
    EXPECT_EQ(cleanedTicks, 20);

    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParentAndCleanup(true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("t"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("t"));
    frames(10);
    EXPECT_EQ(keptTicks, 10);  // paused while off screen
    EXPECT_FLOAT_EQ(kept->getPositionX(), 10);

    scene->addChild(kept.get());
    frames(5);
    EXPECT_EQ(keptTicks, 15);
    EXPECT_FLOAT_EQ(kept->getPositionX(), 15);
    EXPECT_EQ(cleanedTicks, 20);
}

TEST_F(NodeTest, TimersAndActionsOfANodeNotYetRunningWaitForIt) {
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance()->runWithScene(scene.get());
    RefPtr<Node> n(Node::create());
    int ticks = 0;
    n->scheduleOnce(
        "once", [&](float) { ++ticks; }, 0.1f);
    n->runAction(MoveTo::create(0.1f, Point(6, 0)));
    frames(20);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n.get());
    frames(6);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 6);
}

// A layer that claims every touch and tells when it is destroyed and what reached it.
class WatchedLayer : public Layer {
public:
    static WatchedLayer* create(bool* destroyed, int* reached) {
        auto* layer = new WatchedLayer(destroyed, reached);
        layer->init();
        layer->autorelease();
        return layer;
    }
    ~WatchedLayer() override { *destroyed_ = true; }
    bool onTouchBegan(Touch*) override {
        ++*reached_;
        return true;
    }
    void keyBackClicked() override { ++*reached_; }

private:
    WatchedLayer(bool* destroyed, int* reached) : destroyed_(destroyed), reached_(reached) {}
    bool* destroyed_;
    int* reached_;
};

TEST_F(NodeTest, DestroyingANodeDropsItsTimersActionsAndListeners) {
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance()->runWithScene(scene.get());
    bool destroyed = false, survivorDestroyed = false;
    int reachedDestroyed = 0, reachedSurvivor = 0;
    // The survivor lies beneath: a touch the destroyed layer no longer takes reaches it.
    RefPtr<WatchedLayer> survivor(WatchedLayer::create(&survivorDestroyed, &reachedSurvivor));
    scene->addChild(survivor.get());
    survivor->setTouchEnabled(true);
    survivor->setKeypadEnabled(true);
    WatchedLayer* layer = WatchedLayer::create(&destroyed, &reachedDestroyed);
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->schedule("t", [](float) {});
    layer->scheduleUpdate();
    layer->runAction(RepeatForever::create(MoveBy::create(1, Point(1, 1))));
    const Node* gone = layer;
    // Take the layer off the tree without cleanup and let the pool destroy it.
    layer->removeFromParentAndCleanup(false);
    frames(3);  // would touch freed memory if anything still pointed at the layer
    ASSERT_TRUE(destroyed);
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled(gone, "t"));
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(gone),
              0u);
    Director::getInstance()->getTouchDispatcher()->touchBegan(1, Point(5, 5));
    Director::getInstance()->getTouchDispatcher()->touchEnded(1, Point(5, 5));
    Director::getInstance()->getTouchDispatcher()->backKey();
    EXPECT_EQ(reachedDestroyed, 0);
    EXPECT_EQ(reachedSurvivor, 2);
}

TEST_F(NodeTest, AddChildRefusesBadArguments) {
    RefPtr<Node> a(Node::create());
    Node* b = Node::create();
    a->addChild(b);
    a->addChild(nullptr);
    a->addChild(a.get());
    b->addChild(a.get());  // a cycle
    RefPtr<Node> other(Node::create());
    other->addChild(b);  // already has a parent
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(b->getParent(), a.get());
}

}  // namespace
