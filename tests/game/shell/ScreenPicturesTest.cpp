// Each screen keeps the pictures of its own and of the screens a player reaches from it next:
// the home menu lets go of the table's once the table is gone, the map keeps them (the table
// is a touch away), and the table keeps the map's and the home menu's. The splash's picture
// goes once the splash is gone.
#include <gtest/gtest.h>

#include "BJKMainScene.h"
#include "SceneFlow.h"
#include "SplashScene.h"
#include "TableScreens.h"
#include "TouchProbes.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

bool loaded(const char* atlas) {
    return eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(atlas);
}

bool cached(const char* picture) {
    return eng::TextureCache::getInstance()->textureForKey(picture) != nullptr;
}

TEST(ScreenPictures, EachScreenKeepsItsOwnAndItsNextScreensPictures) {
    TableScreens t;
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) t.frame();
    };
    sceneFlow::showMap();
    settle();
    EXPECT_TRUE(loaded("mapItem.plist"));
    EXPECT_TRUE(loaded("cards.plist")) << "the table is the map's next screen";
    EXPECT_TRUE(loaded("playBg1.plist"));
    EXPECT_FALSE(loaded("playBg2.plist")) << "another casino's felt";

    sceneFlow::showTable(GAME_MODE_NORMAL);
    settle();
    EXPECT_TRUE(loaded("cards.plist"));
    EXPECT_TRUE(loaded("mapItem.plist"));

    sceneFlow::showHomeMenu();
    settle();
    EXPECT_TRUE(loaded("homepage.plist"));
    EXPECT_TRUE(loaded("mapItem.plist"));
    for (const char* atlas : {"cards.plist", "chips.plist", "playBg1.plist", "shuffleCard.plist"})
        EXPECT_FALSE(loaded(atlas)) << atlas;
}

TEST(ScreenPictures, TheSplashPictureGoesWithTheSplash) {
    TableScreens t;
    sceneFlow::showSplash();
    t.frame();
    ASSERT_TRUE(cached(SplashScene::kPicture));
    for (int i = 0; i < 600 && !probes::findOnScreen<BJKMainScene>(); ++i) t.frame();
    ASSERT_NE(probes::findOnScreen<BJKMainScene>(), nullptr) << "the splash never led on";
    for (int i = 0; i < 3; ++i) t.frame();
    EXPECT_FALSE(cached(SplashScene::kPicture));
    EXPECT_TRUE(cached("ui/home_bg.png"));

    sceneFlow::showMap();
    for (int i = 0; i < 3; ++i) t.frame();
    EXPECT_TRUE(cached("ui/home_bg.png")) << "the home menu is the map's next screen";
    EXPECT_TRUE(cached("ui/map_bg.png"));
}

}  // namespace
