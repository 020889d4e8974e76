// The cross-promotion slot: made at launch, invisible, with nothing to promote; the screens
// hand it their node and take it back.
#include <gtest/gtest.h>

#include "NetStates.h"
#include "RecommendLayer.h"
#include "TestApplication.h"
#include "engine/Node.h"

namespace {

TEST(RecommendLayer, MadeAtLaunchInvisibleAndEmpty) {
    TestApplication app;
    EXPECT_EQ(app.getRecommendLayer(), nullptr);
    app.launch();
    RecommendLayer* banner = app.getRecommendLayer();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getTag(), 40010);
    EXPECT_EQ(banner->getDelegate(), &app);
    EXPECT_EQ(banner->getRecommendInfo()->getDelegate(), banner);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(banner->isTouchEnabled());
    EXPECT_EQ(banner->getRecommendApps()->count(), 0u);
    EXPECT_EQ(banner->getParent(), nullptr);
    // The network is reported up whatever the flag says.
    app.getNetStates()->setisInternetConnected(false);
    EXPECT_TRUE(app.getNetStates()->getisInternetConnected());
}

TEST(RecommendLayer, ScreensHandItTheirNodeAndTakeItBack) {
    TestApplication app;
    eng::Node* screen = eng::Node::create();
    // A screen may name it before the launch made it.
    app.setRecommendLayerDisplay(true, screen);
    RecommendLayer* banner = app.getRecommendLayer();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getTargetNode(), screen);
    EXPECT_EQ(banner->getPickedApp(), -1);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_FALSE(banner->isVisible());

    screen->addChild(banner);
    app.setRecommendLayerDisplay(false, screen);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(banner->getTargetNode(), nullptr);
    EXPECT_EQ(app.getRecommendLayer(), banner);
}

}  // namespace
