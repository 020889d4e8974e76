// Each screen keeps the pictures of its own and of the screens a player reaches from it next:
// the home menu lets go of the table's once the table is gone, the map keeps them (the table
// is a touch away), and the table keeps the map's and the home menu's.
#include <gtest/gtest.h>

#include "SceneFlow.h"
#include "TableScreens.h"
#include "engine/SpriteFrameCache.h"

namespace {

bool loaded(const char* atlas) {
    return eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(atlas);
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

}  // namespace
