#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "tests/SkipOnWeb.h"

namespace {

using namespace eng;

std::vector<std::string> gLog;

struct LoggedScene : Scene {
    static LoggedScene* make(const std::string& name) {
        auto* s = new LoggedScene();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        gLog.push_back("enter " + getName());
    }
    void onExit() override {
        gLog.push_back("exit " + getName());
        Scene::onExit();
    }
    void cleanup() override {
        gLog.push_back("cleanup " + getName());
        Scene::cleanup();
    }
    ~LoggedScene() override { gLog.push_back("gone " + getName()); }
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    void TearDown() override { Director::reset(); }
    Director* d = Director::getInstance();
};

TEST_F(DirectorTest, ReplaceSceneSwapsAtOnceAndKeepsTheOldSceneUntilTheFrameEnds) {
    d->runWithScene(LoggedScene::make("a"));
    d->mainLoop();
    gLog.clear();
    d->replaceScene(LoggedScene::make("b"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"exit a", "cleanup a", "enter b"}));
    EXPECT_EQ(d->getRunningScene()->getName(), "b");
    gLog.clear();
    d->mainLoop();
    EXPECT_EQ(gLog, (std::vector<std::string>{"gone a"}));
}

TEST_F(DirectorTest, ASceneMayReplaceItselfFromItsOwnUpdate) {
    LoggedScene* first = LoggedScene::make("first");
    int updates = 0;
    Director::getInstance()->getScheduler()->scheduleUpdate(first, 0, [&](float) {
        ++updates;
        d->replaceScene(LoggedScene::make("second"));
        EXPECT_EQ(first->getName(), "first");  // still alive
    });
    d->runWithScene(first);
    d->mainLoop();
    d->mainLoop();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter first", "exit first", "cleanup first",
                                              "enter second", "gone first"}));
}

TEST_F(DirectorTest, AFrameRunsTasksTicksDrawsAndDrains) {
    struct Recorder : Renderer {
        std::vector<std::size_t> quads;
        Size design;
        void render(const DrawList& list, const Size& designSize) override {
            quads.push_back(list.quads().size());
            design = designSize;
        }
    } renderer;
    d->setRenderer(&renderer);
    d->setDesignResolutionSize(Size(400, 240));
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(400, 240));
    d->runWithScene(scene);
    std::vector<std::string> order;
    d->runOnMainThread([&] {
        order.push_back("task");
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    });
    d->getScheduler()->scheduleUpdate(scene, 0, [&](float) { order.push_back("tick"); });
    d->mainLoop();
    d->mainLoop();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "tick", "tick"}));
    EXPECT_EQ(renderer.quads, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(renderer.design, Size(400, 240));
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
    EXPECT_EQ(d->getTotalFrames(), 2u);
    d->end();
    EXPECT_TRUE(d->hasEnded());
}

TEST_F(DirectorTest, TasksFromOtherThreadsRunOnTheNextFrameInOrder) {
    SKIP_ON_WEB("threads");
    std::vector<int> ran;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                d->runOnMainThread([&ran, t, i] { ran.push_back(t * 1000 + i); });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(ran.empty());
    d->mainLoop();
    ASSERT_EQ(ran.size(), 400u);
    // Each thread's tasks keep their order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : ran) {
            if (v / 1000 != t) continue;
            EXPECT_GT(v % 1000, last);
            last = v % 1000;
        }
    }
    // A task queued by a task waits for the next frame.
    int later = 0;
    d->runOnMainThread([&] { d->runOnMainThread([&] { ++later; }); });
    d->mainLoop();
    EXPECT_EQ(later, 0);
    d->mainLoop();
    EXPECT_EQ(later, 1);
}

TEST_F(DirectorTest, WindowPixelsMapToDesignCoordinates) {
    struct Case {
        Size frame;
        Point pixel, design;
    };
    const Case cases[] = {
        {{800, 480}, {0, 0}, {0, 480}},
        {{800, 480}, {800, 480}, {800, 0}},
        {{1600, 960}, {400, 240}, {200, 360}},
        {{400, 480}, {100, 120}, {200, 360}},  // stretched, not letter-boxed
    };
    for (const Case& c : cases) {
        d->setFrameSize(c.frame);
        Point p = d->convertToDesign(c.pixel);
        EXPECT_FLOAT_EQ(p.x, c.design.x);
        EXPECT_FLOAT_EQ(p.y, c.design.y);
    }
    d->setFrameSize(Size(0, 0));  // refused
    EXPECT_EQ(d->getFrameSize(), Size(400, 480));
}

// Text is drawn at the output's detail, in quarter steps, never below design size.
TEST_F(DirectorTest, TextScaleFollowsTheRenderScaleInQuarterSteps) {
    const std::pair<float, float> cases[] = {
        {0.5f, 1}, {1, 1}, {1.1f, 1}, {1.2f, 1.25f}, {2, 2}, {2.4f, 2.5f}, {3, 3}, {9, 4},
    };
    for (const auto& [render, text] : cases) {
        d->setRenderScale(render);
        EXPECT_FLOAT_EQ(d->getRenderScale(), render);
        EXPECT_FLOAT_EQ(d->getTextScale(), text) << render;
    }
    for (float bad : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        d->setRenderScale(bad);  // refused
        EXPECT_FLOAT_EQ(d->getRenderScale(), 9) << bad;
    }
    Director::reset();
    EXPECT_FLOAT_EQ(d->getRenderScale(), 1);
}

TEST_F(DirectorTest, ResetTearsTheRunningSceneDown) {
    d->runWithScene(LoggedScene::make("a"));
    d->pause();
    d->mainLoop();
    Director::reset();
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter a", "exit a", "cleanup a", "gone a"}));
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_FALSE(d->isPaused());
    EXPECT_EQ(d->getTotalFrames(), 0u);
}

}  // namespace
