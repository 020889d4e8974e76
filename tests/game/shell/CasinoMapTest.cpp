// The casino map on the real layout, its lock panel, the unlock rule and the table's
// announcement of a casino that has just opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAchievement.h"
#include "ScreenSupport.h"
#include "ShellScreens.h"
#include "engine/LabelBMFont.h"
#include "engine/SpriteFrameCache.h"

namespace {

eng::SpriteFrame* frameOf(const std::string& key) {
    return eng::SpriteFrameCache::getInstance()->spriteFrameByName(shell::imageName(key));
}

// The picture a menu item shows when not pressed.
bool itemShows(eng::MenuItemImage* item, const std::string& key) {
    auto* normal = dynamic_cast<eng::Sprite*>(item->getNormalImage());
    return normal && normal->isFrameDisplayed(frameOf(key));
}

const char* const kWords[] = {"themirage", "caesarspalace", "treasureisland", "hardrock",
                              "mandalay",  "thepalms",      "bellagio"};

// Markers, name plates and roads as the casinos' flags say.
void expectMapLook(BJKMapScene* map, int open) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const bool unlocked = n <= open;
        EXPECT_EQ(itemShows(map->getCasinoItem(n), "map_point_dot_normal"), unlocked);
        eng::MenuItemImage* plate = map->getCasinoWordItem(n);
        EXPECT_EQ(itemShows(plate, std::string("map_word_") + kWords[n - 1] + "_selected"),
                  unlocked);
        EXPECT_EQ(plate->getNumberOfRunningActions(), unlocked ? 1u : 0u);
        if (n == 1) continue;
        const std::string road = "map_roda" + std::to_string(n - 1);
        EXPECT_TRUE(map->getRoadSprite(n - 1)->isFrameDisplayed(
            frameOf(road + (unlocked ? "_solid_normal" : "_normal"))));
    }
}

TEST(CasinoMap, AFreshPlayerSeesTheMirageOpenAndThePotOnIt) {
    ShellScreens s;
    BJKMapScene* map = s.toMap();
    ASSERT_NE(map, nullptr);
    expectMapLook(map, 1);
    const eng::Point pot = shell::itemPosition("map_themirage_pot");
    EXPECT_EQ(map->getpotSprite()->getPosition(), pot);
    // It bobs: up by the configured offset in 0.3 s, back in the next 0.3 s.
    s.frames(36);
    EXPECT_EQ(map->getpotSprite()->getPosition(), pot + eng::Point(0, 5));
    s.frames(18);
    EXPECT_EQ(map->getpotSprite()->getPosition(), pot);
    TableScreens::screenshot("map_fresh");
}

TEST(CasinoMap, EveryCasinoOpenPulsesEachNamePlateAtItsOwnRate) {
    ShellScreens s;
    for (int n = 1; n <= 7; ++n) s.statistics()->setDeskUnlocked(n, true);
    s.statistics()->setCurSelectedDesk(MAP_LEVEL_BELLAGIO);
    BJKMapScene* map = s.toMap();
    ASSERT_NE(map, nullptr);
    expectMapLook(map, 7);
    EXPECT_EQ(map->getpotSprite()->getPosition(), shell::itemPosition("map_bellagio_pot"));
    s.frame();
    TableScreens::screenshot("map_all_open");

    // Frames until each plate first reaches its dim opacity.
    const int expected[] = {24, 30, 24, 42, 36, 18, 42};
    int reached[7] = {};
    for (int frame = 1; frame <= 60; ++frame) {
        s.frame();
        for (int n = 0; n < 7; ++n) {
            if (!reached[n] && map->getCasinoWordItem(n + 1)->getOpacity() <= 170)
                reached[n] = frame;
        }
    }
    for (int n = 0; n < 7; ++n) EXPECT_NEAR(reached[n], expected[n], 1) << "casino " << n + 1;
}

TEST(CasinoMap, ALockedCasinoShowsItsLockPanelUntilClosed) {
    for (int casino = 2; casino <= 7; ++casino) {
        SCOPED_TRACE(casino);
        ShellScreens s;
        BJKMapScene* map = s.toMap();
        ASSERT_NE(map, nullptr);
        s.tapNode(map->getCasinoItem(casino));
        Config* config = s.config();
        EXPECT_TRUE(map->getlockLayer()->isVisible());
        EXPECT_EQ(config->getCurrentLayer(), 2);
        EXPECT_EQ(map->getunLockChipsLabel()->getString(),
                  std::to_string(config->getUnlockChipsCount(casino)));
        EXPECT_EQ(map->getlockLevelwordLabel()->getString(), config->getDeskName(casino));
        EXPECT_EQ(map->getminBetLabel()->getString(),
                  "$" + std::to_string(config->getMinBet(casino)));
        EXPECT_TRUE(map->getlockLevelBgSprite()->isFrameDisplayed(
            frameOf("map_box_desk" + std::to_string(casino - 1) + "_normal")));
        EXPECT_TRUE(map->getlockBgSprite()->isFrameDisplayed(frameOf("map_box_bg_1_normal")));
        // The name sits inside the panel's frame, clear of its border (16 points all round).
        const eng::Rect panel = map->getlockBgSprite()->boundingBox();
        const eng::Rect title = map->getlockLevelwordLabel()->boundingBox();
        EXPECT_LE(title.getMaxY(), panel.getMaxY() - 16);
        EXPECT_GE(title.getMinX(), panel.getMinX() + 16);
        EXPECT_LE(title.getMaxX(), panel.getMaxX() - 16);
        if (casino == 2) {
            s.frame();
            TableScreens::screenshot("map_lock_panel");
        }

        // Nothing else on the map answers while the panel is up: not the other casinos, not
        // the pot.
        map->miragePress(nullptr);
        map->potSpritePress(nullptr);
        EXPECT_EQ(s.map(), map);
        EXPECT_EQ(map->getlockLevelwordLabel()->getString(), config->getDeskName(casino));

        s.tapNode(map->getlockLayerOKItem());
        EXPECT_FALSE(map->getlockLayer()->isVisible());
        EXPECT_EQ(config->getCurrentLayer(), 1);
        EXPECT_TRUE(map->getbackItem()->isEnabled());
        s.tapNode(map->getCasinoItem(1));
        EXPECT_NE(s.table(), nullptr);
    }
}

TEST(CasinoMap, BackKeyClosesThePanelThenLeavesTheMap) {
    ShellScreens s;
    BJKMapScene* map = s.toMap();
    s.tapNode(map->getCasinoItem(5));
    s.backKey();
    EXPECT_EQ(s.map(), map);
    EXPECT_FALSE(map->getlockLayer()->isVisible());
    EXPECT_FALSE(map->getisBusy());
    s.backKey();
    EXPECT_NE(s.home(), nullptr);
}

TEST(UnlockRule, EachCasinoOpensAtItsCountAndStaysOpen) {
    Config config;
    for (int casino = 2; casino <= 7; ++casino) {
        SCOPED_TRACE(casino);
        const int count = config.getUnlockChipsCount(casino);
        eng::RefPtr<GameStatistics> statistics(new GameStatistics());
        statistics->release();
        statistics->setCash(count - 1);
        statistics->applyUnlockRule(config);
        EXPECT_FALSE(statistics->isDeskUnlocked(casino));
        statistics->setCash(count);
        statistics->applyUnlockRule(config);
        for (int n = 1; n <= 7; ++n) EXPECT_EQ(statistics->isDeskUnlocked(n), n <= casino) << n;
        statistics->setCash(0);
        statistics->applyUnlockRule(config);
        EXPECT_TRUE(statistics->isDeskUnlocked(casino));
    }
    // Casino 1 opens at any cash of zero or more.
    eng::RefPtr<GameStatistics> statistics(new GameStatistics());
    statistics->release();
    statistics->setDesk_1(false);
    statistics->setCash(-1);
    statistics->applyUnlockRule(config);
    EXPECT_FALSE(statistics->getDesk_1());
    statistics->setCash(0);
    statistics->applyUnlockRule(config);
    EXPECT_TRUE(statistics->getDesk_1());
    eng::AutoreleasePool::shared().drain();
}

// A hand won at the table lifts the cash to Caesars Palace's count: the end of the hand
// opens the casino and the table announces it for four seconds, with its minimum bet.
TEST(UnlockAnnouncement, AWinPastTheCountIsAnnouncedAtTheTable) {
    ShellScreens s;
    s.tapNode(s.toMap()->getCasinoItem(1));
    BJKGamePlayScene* table = s.table();
    ASSERT_NE(table, nullptr);
    s.frame();
    stackShoe(table, {10, 10, 10, 8});
    BJKGamePlayer* user = table->getgamePlayer_User();
    table->userCashBonus(user, s.config()->getUnlockChipsCount(2) - 1 - user->getcashAcount());
    ASSERT_TRUE(s.runUntil([&] { return table->getisCanAllIn() && user->isSteady(); }));
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = stack->count(); i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (chip->getchipValue() != 1) continue;
        s.tap(chip->getposition_Now());
        break;
    }
    ASSERT_TRUE(s.runUntil([&] { return user->getisDealEnable() && user->isSteady(); }));
    s.tap(user->getdeal_Position());
    ASSERT_TRUE(s.runUntil([&] { return user->getisStandEnable() && user->isSteady(); }));
    auto* card = static_cast<BJKPokerCard*>(user->currentCardListArray()->lastObject());
    s.tap(card->getposition_Target() + eng::Point(5, 5));
    ASSERT_TRUE(s.runUntil([&] { return table->getisResultLayerShown(); }));
    s.tap(eng::Point(400, 240));
    s.app().audio.clear();
    ASSERT_TRUE(s.runUntil([&] { return table->getisUnLockShow(); }));

    EXPECT_TRUE(s.statistics()->getDesk_2());
    EXPECT_EQ(s.config()->getCurrentLayer(), 4);
    EXPECT_TRUE(table->getbackItem()->isEnabled());  // it only announces
    bool sound = false;
    for (const std::string& call : s.app().audio.calls())
        sound |= call.find("achievement.wav") != std::string::npos;
    EXPECT_TRUE(sound);
    eng::Node* popup = table->getunLockLayer();
    ASSERT_NE(popup, nullptr);
    auto* background = dynamic_cast<eng::Sprite*>(popup->getChildren().at(0));
    auto* minBet = dynamic_cast<eng::LabelBMFont*>(popup->getChildren().at(1));
    auto* shine = dynamic_cast<eng::Sprite*>(popup->getChildren().at(2));
    ASSERT_TRUE(background && minBet && shine);
    EXPECT_TRUE(background->isFrameDisplayed(frameOf("unlock_bg_2_normal")));
    EXPECT_EQ(minBet->getString(), std::to_string(s.config()->getMinBet(2)));
    const eng::Point at = shell::itemPosition("unlock_minbet");
    EXPECT_FLOAT_EQ(minBet->getPositionX() - minBet->getContentSize().width / 2, at.x);
    s.frames(15);
    TableScreens::screenshot("unlock_popup");

    // The shine goes through its four frames twice, half a second each, then the pop-up goes.
    std::vector<int> shown;
    for (int frame = 15; frame < 240 && table->getisUnLockShow(); ++frame) {
        for (int n = 1; n <= 4; ++n) {
            if (shine->isFrameDisplayed(frameOf("unlock_shine_" + std::to_string(n) + "_normal")) &&
                (shown.empty() || shown.back() != n)) {
                shown.push_back(n);
            }
        }
        s.frame();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    // Checked in the frame it goes: the hand's badges come next.
    ASSERT_TRUE(s.runUntil([&] { return !table->getisUnLockShow(); }, 3));
    EXPECT_EQ(table->getunLockLayer(), nullptr);
    EXPECT_EQ(s.config()->getCurrentLayer(), 3);
    EXPECT_TRUE(table->getbackItem()->isEnabled());
    EXPECT_TRUE(s.app().getGameAchievement()->isDeskFlag(2));
}

}  // namespace
