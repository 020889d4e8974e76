#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

using namespace eng;

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override { Director::reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    static uint64_t frame() { return Director::getInstance()->getScheduler()->getTicks(); }
    Node* addNode() {
        Node* n = Node::create();
        scene_->addChild(n);
        return n;
    }
    Scene* scene_ = nullptr;
};

TEST_F(SchedulerTest, TimersFireOnExactFrames) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int run;
        std::vector<uint64_t> firings;
        std::vector<int> dtFrames;  // frames behind each firing's dt
    };
    const unsigned forever = Scheduler::kRepeatForever;
    const Case cases[] = {
        {"5.0 s repeating", 5.0f, forever, 0, 900, {300, 600, 900}, {300, 300, 300}},
        {"every frame", 0, forever, 0, 3, {1, 2, 3}, {1, 1, 1}},
        {"0.3 s one-shot", 0, 0, 0.3f, 100, {18}, {18}},
        {"delay then interval", 0.5f, forever, 1.0f, 120, {60, 90, 120}, {60, 30, 30}},
        {"two extra firings", 0.1f, 2, 0, 100, {6, 12, 18}, {6, 6, 6}},
        {"1/60 s interval rounds to every frame", 0.016666668f, forever, 0, 2, {1, 2}, {1, 1}},
        {"short intervals take at least a frame", 0.001f, 1, 0, 10, {1, 2}, {1, 1}},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        std::vector<uint64_t> firings;
        std::vector<int> dtFrames;
        uint64_t start = frame();
        n->schedule(
            "t",
            [&](float dt) {
                firings.push_back(frame() - start);
                dtFrames.push_back(static_cast<int>(dt * 60 + 0.5f));
            },
            c.interval, c.repeat, c.delay);
        frames(c.run);
        EXPECT_EQ(firings, c.firings) << c.what;
        EXPECT_EQ(dtFrames, c.dtFrames) << c.what;
        EXPECT_EQ(n->isScheduled("t"), c.repeat == forever) << c.what;
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimerAndRestartsItsCount) {
    Node* n = addNode();
    std::string fired;
    n->schedule(
        "t", [&](float) { fired += "a"; }, 1.0f);
    frames(50);
    n->schedule(
        "t", [&](float) { fired += "b"; }, 0.5f);
    frames(29);
    EXPECT_EQ(fired, "");
    frames(1);
    EXPECT_EQ(fired, "b");
}

TEST_F(SchedulerTest, OrderIsUpdatesByPriorityThenTimersThenActions) {
    std::vector<std::string> order;
    Scheduler* s = Director::getInstance()->getScheduler();
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    a->schedule("timer", [&](float) { order.push_back("timer a"); });
    a->runAction(RepeatForever::create(CallFunc::create([&] { order.push_back("action"); })));
    s->scheduleUpdate(a, 5, [&](float) { order.push_back("update a 5"); });
    s->scheduleUpdate(b, -1, [&](float) { order.push_back("update b -1"); });
    s->scheduleUpdate(c, 5, [&](float) { order.push_back("update c 5"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update b -1", "update a 5", "update c 5", "timer a",
                                               "action"}));
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorCountFrames) {
    Node* n = addNode();
    int updates = 0;
    std::vector<uint64_t> firings;
    n->schedule(
        "t", [&](float) { firings.push_back(frame()); }, 0.5f);
    Director::getInstance()->getScheduler()->scheduleUpdate(n, 0, [&](float) { ++updates; });
    frames(10);
    n->pauseSchedulerAndActions();
    frames(100);
    n->resumeSchedulerAndActions();
    frames(20);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(firings, std::vector<uint64_t>{130});
}

TEST_F(SchedulerTest, DirectorPauseStopsTheClockButKeepsDrawing) {
    Node* n = addNode();
    int fired = 0;
    n->schedule("t", [&](float) { ++fired; });
    n->runAction(MoveBy::create(1, Point(60, 0)));
    Director* d = Director::getInstance();
    frames(5);
    d->pause();
    frames(5);
    EXPECT_TRUE(d->isPaused());
    EXPECT_EQ(fired, 5);
    EXPECT_FLOAT_EQ(n->getPositionX(), 5);
    EXPECT_EQ(d->getTotalFrames(), 10u);
    d->resume();
    frames(1);
    EXPECT_EQ(fired, 6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 6);
}

TEST_F(SchedulerTest, CallbacksMayChangeTheScheduleWhileItRuns) {
    Node* n = addNode();
    std::vector<std::string> fired;
    // Unschedules itself and a later timer, and schedules a new one that starts next frame.
    n->schedule("first", [&](float) {
        fired.push_back("first " + std::to_string(frame()));
        n->unschedule("first");
        n->unschedule("second");
        n->schedule("third", [&](float) { fired.push_back("third " + std::to_string(frame())); });
    });
    n->schedule("second", [&](float) { fired.push_back("second"); });
    // A one-shot that re-arms itself.
    int rearmed = 0;
    std::function<void(float)> again = [&](float) {
        fired.push_back("once " + std::to_string(frame()));
        if (++rearmed < 2) n->scheduleOnce("once", again, 2.0f / 60);
    };
    n->scheduleOnce("once", again, 1.0f / 60);
    frames(4);
    EXPECT_EQ(fired, (std::vector<std::string>{"first 1", "once 1", "third 2", "third 3", "once 3",
                                               "third 4"}));
}

TEST_F(SchedulerTest, ACallbackMayRemoveAndDestroyItsOwnNode) {
    struct Mortal : Node {
        bool* gone = nullptr;
        ~Mortal() override { *gone = true; }
    };
    bool gone = false;
    auto* n = new Mortal();
    n->gone = &gone;
    scene_->addChild(n);
    n->release();  // the scene holds the only reference
    Node* other = addNode();
    int otherTicks = 0;
    n->schedule("t", [n, &gone](float) {
        n->removeFromParent();
        EXPECT_FALSE(gone);  // kept alive until its callback returns
    });
    other->schedule("t", [&](float) { ++otherTicks; });
    frames(2);
    EXPECT_TRUE(gone);
    EXPECT_EQ(otherTicks, 2);
}

TEST_F(SchedulerTest, TimersWithoutTargetAndGlobalClear) {
    Scheduler* s = Director::getInstance()->getScheduler();
    int fired = 0;
    s->schedule(
        nullptr, "global", [&](float) { ++fired; }, 0);
    EXPECT_TRUE(s->isScheduled(nullptr, "global"));
    frames(3);
    s->unscheduleAll();
    frames(3);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(s->isScheduled(nullptr, "global"));
}

}  // namespace
