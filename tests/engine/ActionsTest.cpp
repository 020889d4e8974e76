#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

using namespace eng;

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node_ = Node::create();
        scene->addChild(node_);
    }
    void TearDown() override { Director::reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    static int frame() {
        return static_cast<int>(Director::getInstance()->getScheduler()->getTicks());
    }
    // Runs the action and returns the frame on which it was dropped as finished.
    int frameOfFinish(Action* action, int limit = 1000) {
        action->setTag(77);
        node_->runAction(action);
        for (int i = 0; i < limit && node_->getActionByTag(77); ++i) frames(1);
        return frame();
    }
    Node* node_ = nullptr;
};

TEST_F(ActionsTest, DurationsCountWholeFrames) {
    struct Case {
        const char* what;
        RefPtr<FiniteTimeAction> action;  // the table outlives the pool's drains
        uint32_t frames;
        int endFrame;
    };
    const Case cases[] = {
        {"MoveTo 0.5 s", MoveTo::create(0.5f, Point(30, 0)), 30, 30},
        {"tiny durations take one frame", DelayTime::create(0.001f), 1, 1},
        {"a call-back acts on the first step", CallFunc::create([] {}), 0, 1},
        {"sequences add up", Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.25f)),
         45, 45},
        {"instant parts take no frame",
         Sequence::create(
             {CallFunc::create([] {}), DelayTime::create(0.1f), CallFunc::create([] {})}),
         6, 6},
        {"a spawn ends with its longest part",
         Spawn::create(DelayTime::create(0.2f), DelayTime::create(0.5f)), 30, 30},
        {"repeat", Repeat::create(DelayTime::create(0.1f), 3), 18, 18},
        {"repeat of a sequence",
         Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {})), 2), 12,
         12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->getFrames(), c.frames) << c.what;
        int start = frame();
        EXPECT_EQ(frameOfFinish(c.action.get()) - start, c.endFrame) << c.what;
    }
}

TEST_F(ActionsTest, MoveToInterpolatesPerFrameAndLandsExactly) {
    node_->setPosition(10, 20);
    node_->runAction(MoveTo::create(0.5f, Point(40, 80)));
    frames(1);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 11);
    frames(14);
    EXPECT_EQ(node_->getPosition(), Point(25, 50));
    frames(15);
    EXPECT_EQ(node_->getPosition(), Point(40, 80));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ASequenceCallsBackOnTheRightFrames) {
    std::vector<int> calls;
    auto mark = [&] { calls.push_back(frame()); };
    node_->runAction(
        Sequence::create({CallFunc::create(mark), DelayTime::create(1.0f), CallFunc::create(mark),
                          MoveBy::create(0.5f, Point(30, 0)), CallFuncN::create([&](Node* n) {
                              EXPECT_EQ(n, node_);
                              mark();
                          })}));
    frames(100);
    EXPECT_EQ(calls, (std::vector<int>{1, 60, 90}));
    EXPECT_FLOAT_EQ(node_->getPositionX(), 30);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverRestartOnTheNextFrame) {
    node_->runAction(Repeat::create(MoveBy::create(0.1f, Point(6, 0)), 3));
    frames(7);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 7);
    frames(100);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 18);

    Node* bobber = Node::create();
    node_->addChild(bobber);
    bobber->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.05f, Point(0, 3)), MoveBy::create(0.05f, Point(0, -3)))));
    std::vector<float> ys;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        ys.push_back(bobber->getPositionY());
    }
    EXPECT_EQ(ys, (std::vector<float>{1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0}));
    EXPECT_EQ(bobber->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, SpawnFadeAndScaleValues) {
    node_->setOpacity(255);
    node_->runAction(Spawn::create(
        {FadeTo::create(0.05f, 0), ScaleTo::create(0.1f, 2.0f, 4.0f), RotateBy::create(0.1f, 90)}));
    struct Row {
        int frame;
        uint8_t opacity;
        float scaleX, scaleY, rotation;
    };
    const Row rows[] = {
        {1, 170, 1 + 1 / 6.f, 1.5f, 15},
        {3, 0, 1.5f, 2.5f, 45},
        {6, 0, 2, 4, 90},
    };
    int at = 0;
    for (const Row& r : rows) {
        frames(r.frame - at);
        at = r.frame;
        EXPECT_EQ(node_->getOpacity(), r.opacity) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(node_->getScaleX(), r.scaleX) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(node_->getScaleY(), r.scaleY) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(node_->getRotation(), r.rotation) << "frame " << r.frame;
    }
    node_->runAction(Sequence::create(FadeIn::create(0.05f), FadeTo::create(0.05f, 170)));
    frames(1);
    EXPECT_EQ(node_->getOpacity(), 85);
    frames(5);
    EXPECT_EQ(node_->getOpacity(), 170);
    // Played backwards, a fade from 170 to 0 ends where it started.
    node_->runAction(ReverseTime::create(FadeOut::create(0.05f)));
    std::vector<int> reversed;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        reversed.push_back(node_->getOpacity());
    }
    EXPECT_EQ(reversed, (std::vector<int>{57, 113, 170}));
}

TEST_F(ActionsTest, CallBacksMayStopActionsAndRemoveTheirNode) {
    // A call-back that stops everything on its node ends the sequence at once.
    std::string trail;
    node_->runAction(Sequence::create({CallFunc::create([&] {
                                           trail += "a";
                                           node_->stopAllActions();
                                       }),
                                       CallFunc::create([&] { trail += "b"; })}));
    Node* other = Node::create();
    node_->getParent()->addChild(other);
    other->runAction(MoveBy::create(0.1f, Point(6, 0)));
    // A node that removes (and so destroys) itself from its own action.
    Node* doomed = Node::create();
    node_->getParent()->addChild(doomed);
    AutoreleasePool::shared().drain();
    doomed->runAction(Sequence::create(
        {DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { trail += "c"; })}));
    frames(10);
    EXPECT_EQ(trail, "a");
    EXPECT_EQ(node_->getParent()->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(other->getPositionX(), 6);
}

TEST_F(ActionsTest, ActionsAreFoundAndStoppedByTag) {
    RefPtr<Action> move(node_->runAction(MoveBy::create(1, Point(60, 0))));
    move->setTag(1);
    Action* fade = node_->runAction(FadeOut::create(1));
    fade->setTag(2);
    EXPECT_EQ(node_->getActionByTag(2), fade);
    EXPECT_EQ(node_->getActionByTag(3), nullptr);
    frames(10);
    node_->stopActionByTag(1);
    EXPECT_EQ(move->getTarget(), nullptr);  // detached from the node
    node_->stopAction(fade);
    frames(10);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AnActionRunFromACallBackStartsOnTheNextFrame) {
    std::vector<int> calls;
    node_->runAction(CallFunc::create(
        [&] { node_->runAction(CallFunc::create([&] { calls.push_back(frame()); })); }));
    node_->schedule("t", [&](float) {
        node_->runAction(CallFunc::create([&] { calls.push_back(-frame()); }));
        node_->unschedule("t");
    });
    frames(3);
    EXPECT_EQ(calls, (std::vector<int>{-2, 2}));  // in order of arrival
}

TEST_F(ActionsTest, RunningAnActionTwiceIsRefused) {
    Action* move = node_->runAction(MoveBy::create(0.1f, Point(6, 0)));
    Node* other = Node::create();
    node_->addChild(other);
    other->runAction(move);
    node_->runAction(nullptr);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
}

}  // namespace
