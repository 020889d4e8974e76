#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"

namespace {

using eng::Director;
using eng::Node;
using eng::Point;
using eng::ScrollView;
using eng::Size;

struct CountingDelegate : eng::ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override {}
};

// A 400 x 300 view at (100, 50) onto a 400 x 1200 container, starting with its top in view.
class ScrollViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene_ = eng::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        container_ = Node::create();
        container_->setContentSize(Size(400, 1200));
        container_->setPosition(Point(0, -900));
        view_ = ScrollView::create(Size(400, 300), container_);
        view_->setDirection(ScrollView::Direction::Vertical);
        view_->setPosition(Point(100, 50));
        view_->setDelegate(&delegate_);
        scene_->addChild(view_);
    }
    void TearDown() override {
        Director::reset();
        eng::AutoreleasePool::shared().drain();
    }
    static eng::TouchDispatcher* dispatcher() {
        return Director::getInstance()->getTouchDispatcher();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }

    eng::Scene* scene_ = nullptr;
    Node* container_ = nullptr;
    ScrollView* view_ = nullptr;
    CountingDelegate delegate_;
};

TEST_F(ScrollViewFixture, OffsetBoundsFollowTheContainer) {
    EXPECT_EQ(view_->getContainer(), container_);
    EXPECT_EQ(view_->getContentOffset(), Point(0, -900));
    EXPECT_EQ(view_->minContainerOffset(), Point(0, -900));
    EXPECT_EQ(view_->maxContainerOffset(), Point(0, 0));
    container_->setScale(0.5f);
    EXPECT_EQ(view_->minContainerOffset(), Point(0, -300));
    view_->setContentSize(Size(800, 100));  // smaller than the view: nothing to scroll
    EXPECT_EQ(container_->getContentSize(), Size(800, 100));
    EXPECT_EQ(view_->minContainerOffset(), Point(0, 0));
}

TEST_F(ScrollViewFixture, DragMovesTheContainerAlongTheAxisAndClamps) {
    struct Step {
        Point to;
        float offsetY;
    };
    // From (300, 100): up 200 (x ignored), down 500 (stopped at the top), up 2000.
    const Step steps[] = {{{350, 300}, -700}, {{350, -200}, -900}, {{350, 1800}, 0}};
    dispatcher()->touchBegan(1, Point(300, 100));
    EXPECT_TRUE(view_->isDragging());
    int scrollsBefore = delegate_.scrolls;
    for (const Step& step : steps) {
        dispatcher()->touchMoved(1, step.to);
        EXPECT_EQ(view_->getContentOffset(), Point(0, step.offsetY));
    }
    EXPECT_EQ(delegate_.scrolls, scrollsBefore + 3);
    dispatcher()->touchCancelled(1, Point(350, 1800));
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewFixture, TouchesOutsideTheViewOrWhenDisabledAreNotClaimed) {
    int behind = 0;
    Node* back = Node::create();
    scene_->addChild(back, -1);
    auto* listener = eng::TouchListener::create();
    listener->onTouchBegan = [&](eng::Touch*) { return ++behind, true; };
    dispatcher()->addTouchListener(listener, back);

    // The container reaches far above the view, but only the view rectangle counts.
    dispatcher()->touchBegan(1, Point(300, 400));
    dispatcher()->touchMoved(1, Point(300, 500));
    dispatcher()->touchEnded(1, Point(300, 500));
    view_->setTouchEnabled(false);
    dispatcher()->touchBegan(2, Point(300, 100));
    dispatcher()->touchMoved(2, Point(300, 200));
    dispatcher()->touchEnded(2, Point(300, 200));
    EXPECT_EQ(behind, 2);
    EXPECT_EQ(view_->getContentOffset(), Point(0, -900));
}

TEST_F(ScrollViewFixture, FlickGlidesToAStopWithinBounds) {
    dispatcher()->touchBegan(1, Point(300, 100));
    dispatcher()->touchMoved(1, Point(300, 130));
    dispatcher()->touchEnded(1, Point(300, 130));
    EXPECT_EQ(view_->getContentOffset().y, -870);
    frames(5);
    float afterFive = view_->getContentOffset().y;
    EXPECT_GT(afterFive, -870);
    frames(600);
    float settled = view_->getContentOffset().y;
    EXPECT_GT(settled, afterFive);
    EXPECT_LE(settled, 0);
    frames(10);
    EXPECT_EQ(view_->getContentOffset().y, settled);

    // A flick toward the end stops at the bound.
    dispatcher()->touchBegan(1, Point(300, 100));
    dispatcher()->touchMoved(1, Point(300, 60));
    dispatcher()->touchMoved(1, Point(300, 0));
    dispatcher()->touchEnded(1, Point(300, 0));
    frames(600);
    EXPECT_EQ(view_->getContentOffset().y, -900);
}

TEST_F(ScrollViewFixture, HoldingStillBeforeReleaseDoesNotGlide) {
    dispatcher()->touchBegan(1, Point(300, 100));
    dispatcher()->touchMoved(1, Point(300, 130));
    frames(10);
    dispatcher()->touchEnded(1, Point(300, 130));
    frames(30);
    EXPECT_EQ(view_->getContentOffset().y, -870);
}

TEST_F(ScrollViewFixture, SetContentOffsetAtOnceOrAnimated) {
    view_->setContentOffset(Point(0, -450));
    EXPECT_EQ(view_->getContentOffset(), Point(0, -450));
    EXPECT_EQ(delegate_.scrolls, 1);

    view_->setContentOffset(Point(0, 0), true);
    EXPECT_EQ(view_->getContentOffset(), Point(0, -450));
    frames(1);
    float first = view_->getContentOffset().y;
    EXPECT_GT(first, -450);
    EXPECT_LT(first, 0);
    frames(ScrollView::kAnimationFrames);
    EXPECT_EQ(view_->getContentOffset(), Point(0, 0));
    int scrolls = delegate_.scrolls;
    frames(5);
    EXPECT_EQ(delegate_.scrolls, scrolls);
}

TEST_F(ScrollViewFixture, ChildrenGoIntoTheContainer) {
    Node* row = Node::create();
    view_->addChild(row, 3);
    EXPECT_EQ(row->getParent(), container_);
    EXPECT_EQ(row->getZOrder(), 3);
    view_->setContainer(Node::create());
    EXPECT_EQ(container_->getParent(), nullptr);
    EXPECT_EQ(view_->getContainer()->getParent(), view_);
}

}  // namespace

namespace {

// The wheel scrolls a view only under the pointer, a line at a time, never past the ends;
// a line up shows what lies above. A view whose touch is off leaves it to what is behind.
TEST_F(ScrollViewFixture, WheelScrollsTheViewUnderThePointerWithinItsEnds) {
    struct Case {
        const char* what;
        float startY;
        Point at;
        float lines;
        bool touchEnabled;
        float offsetY;
    } cases[] = {
        {"a line down from the top", -900, Point(300, 200), -1, true, -900 + 40},
        {"three lines up from the middle", -400, Point(300, 200), 3, true, -400 - 120},
        {"up at the top stays", -900, Point(300, 200), 1, true, -900},
        {"down past the bottom stops at it", -20, Point(300, 200), -2, true, 0},
        {"outside the view", -400, Point(50, 200), -1, true, -400},
        {"touch off", -400, Point(300, 200), -1, false, -400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view_->setContentOffset(Point(0, c.startY));
        view_->setTouchEnabled(c.touchEnabled);
        dispatcher()->scrollWheel(c.at, c.lines);
        EXPECT_FLOAT_EQ(view_->getContentOffset().y, c.offsetY);
    }
}

// The wheel goes to the front-most view under the pointer only.
TEST_F(ScrollViewFixture, WheelGoesToTheFrontMostViewOnly) {
    Node* front = Node::create();
    front->setContentSize(Size(400, 1200));
    front->setPosition(Point(0, -900));
    ScrollView* over = ScrollView::create(Size(400, 300), front);
    over->setPosition(Point(100, 50));
    scene_->addChild(over);
    dispatcher()->scrollWheel(Point(300, 200), -1);
    EXPECT_FLOAT_EQ(over->getContentOffset().y, -860);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, -900);
}

}  // namespace
