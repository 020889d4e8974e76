// A purchase that opens several casinos at once: each is announced at the table on its own,
// in order, the next one only once the previous announcement has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChipsTestSupport.h"
#include "ScreenSupport.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

// The casino whose picture the unlock pop-up shows; 0 for none.
int announcedCasino(BJKGamePlayScene* table) {
    eng::Node* popup = table->getunLockLayer();
    if (!popup || popup->getChildren().empty()) return 0;
    auto* background = dynamic_cast<eng::Sprite*>(popup->getChildren().at(0));
    for (int casino = 1; background && casino <= 7; ++casino) {
        eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance()->spriteFrameByName(
            shell::imageName("unlock_bg_" + std::to_string(casino) + "_normal"));
        if (background->isFrameDisplayed(picture)) return casino;
    }
    return 0;
}

TEST(PurchaseUnlock, CasinosOpenedTogetherAreAnnouncedOneByOneInOrder) {
    GameProcess game(1700000000);
    TableScreens& first = game.openTable();
    // The table's first look at the achievements only primes them.
    first.frame();
    first.frame();
    Config* config = game.app().getConfig();
    const int chips = config->getUnlockChipsCount(5) - game.statistics()->getCash();
    ASSERT_LT(config->getUnlockChipsCount(5), config->getUnlockChipsCount(6));
    game.app().nativePaySuccess(chips, "order-1", "goods-1");
    for (int casino = 1; casino <= 7; ++casino)
        EXPECT_EQ(game.statistics()->isDeskUnlocked(casino), casino <= 5) << casino;
    // The player stays at the table, which announces them.
    auto* table = ShellScreens::find<BJKGamePlayScene>();
    ASSERT_EQ(table, first.table());
    // Each pop-up is seen while it is up and then gone before the next one shows.
    std::vector<int> announced;
    bool closedSinceLast = true;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        game.frame();
        const int casino = announcedCasino(table);
        if (casino == 0) {
            closedSinceLast = true;
            continue;
        }
        if (announced.empty() || announced.back() != casino || closedSinceLast) {
            EXPECT_TRUE(closedSinceLast) << "casino " << casino << " replaced another pop-up";
            announced.push_back(casino);
        }
        closedSinceLast = false;
    }
    EXPECT_EQ(announced, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(table->getisUnLockShow());
}

}  // namespace
