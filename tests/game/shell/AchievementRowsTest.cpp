// Every row of the achievements screen against the badge list: which statistics counter
// fills its bar, over what goal, and which picture it shows once earned.
#include <gtest/gtest.h>

#include <string>

#include "BJKAchievementScene.h"
#include "GameAchievement.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "ShellScreens.h"
#include "engine/LabelTTF.h"
#include "engine/SpriteFrameCache.h"

namespace {

struct Row {
    int badge;
    void (GameStatistics::*setCounter)(int);
    int divisor;
    const char* picture;
};

const Row kRows[] = {
    {1, &GameStatistics::setBlackJack_Times, 1, "badge_blackjack_1_normal"},
    {2, &GameStatistics::setBlackJack_Times, 50, "badge_blackjack_2_normal"},
    {3, &GameStatistics::setBlackJack_Times, 500, "badge_blackjack_2_normal"},
    {4, &GameStatistics::setPushTimes, 1, "badge_push_0_normal"},
    {5, &GameStatistics::setPushTimes, 50, "badge_push_1_normal"},
    {6, &GameStatistics::setWon_Times, 1, "badge_win1_normal"},
    {7, &GameStatistics::setWon_Times, 100, "badge_win100_normal"},
    {8, &GameStatistics::setWon_Times, 2000, "badge_win2000_normal"},
    {9, &GameStatistics::setWon_Times, 10000, "badge_win10000_normal"},
    {10, &GameStatistics::setStreak_5_Times, 5, "badge_in_a_row5_normal"},
    {11, &GameStatistics::setStreak_10_Times, 10, "badge_in_a_row10_normal"},
    {12, &GameStatistics::setWon_SplitWonBoth_Times, 1, "badge_split_normal"},
    {13, &GameStatistics::setWon_SplitWonBoth21_Times, 1, "badge_split_got_21_normal"},
    {14, &GameStatistics::setDouble_Times, 10, "badge_double_bet_0_normal"},
    {15, &GameStatistics::setDouble_Times, 500, "badge_double_bet_1_normal"},
    {16, &GameStatistics::setWon_6Cards_Times, 1, "badge_6cards_0_normal"},
    {17, &GameStatistics::setWon_Hit19_Times, 10, "badge_hit19_0_normal"},
    {18, &GameStatistics::setWon_Hit20_Times, 1, "badge_hit20_0_normal"},
    {19, &GameStatistics::setWon_Chips100More_Times, 10, "badge_won_10_hands100_normal"},
    {20, &GameStatistics::setWon_Chips2000More_Times, 10, "badge_won_10_hands2000_normal"},
    {21, &GameStatistics::setWon_Chips20000More_Times, 10, "badge_won_10_hands20000_normal"},
    {22, &GameStatistics::setWon_Chips200000More_Times, 10, "badge_won_10_hands200000_normal"},
    {23, &GameStatistics::setWon_GambleAllChips_Times, 1, "badge_glamble_all_0_normal"},
    {24, &GameStatistics::setWon_GambleAllChips_Times, 10, "badge_glamble_all_1_normal"},
    {25, &GameStatistics::setCash_Over_20000, 1, "badge_earn20k_normal"},
    {26, &GameStatistics::setCash_Over_200000, 1, "badge_earn200k_normal"},
    {27, &GameStatistics::setCash_Over_2000000, 1, "badge_earn2000k_normal"},
    {28, &GameStatistics::setStand6_Times, 1, "badge_less6_0_normal"},
    {29, &GameStatistics::setPlay_DaysStraightLongestEver, 5, "badge_play_straight_0_normal"},
    {30, &GameStatistics::setPlay_DaysStraightLongestEver, 50, "badge_play_straight_1_normal"},
    {31, &GameStatistics::setPlay_DaysStraightLongestEver, 500, "badge_play_straight_2_normal"},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 31, "one row per badge");

class AchievementRows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(s_.toHome(), nullptr); }

    BJKAchievementScene* showScreen() {
        sceneFlow::showAchievements();
        return ShellScreens::find<BJKAchievementScene>();
    }

    ShellScreens s_;
};

// Each counter in turn holds 1 and every other 0: a row's bar then fills by 1 over its goal
// where the row reads that counter, and stays empty where it reads another.
TEST_F(AchievementRows, EachBarFillsFromItsCounterOverItsGoal) {
    GameStatistics* statistics = s_.statistics();
    for (const Row& set : kRows) {
        SCOPED_TRACE("counter of badge " + std::to_string(set.badge));
        (statistics->*set.setCounter)(1);
        BJKAchievementScene* screen = showScreen();
        ASSERT_NE(screen, nullptr);
        for (const Row& row : kRows) {
            SCOPED_TRACE("row of badge " + std::to_string(row.badge));
            BJKAchItemLayer* item = screen->getitemLayer(row.badge);
            ASSERT_NE(item, nullptr);
            ASSERT_NE(item->getfillSprite(), nullptr);
            const bool sameCounter = row.setCounter == set.setCounter;
            const float progress = sameCounter ? 1.0f / static_cast<float>(row.divisor) : 0.0f;
            EXPECT_FLOAT_EQ(item->getfillSprite()->getScaleX(), progress);
            EXPECT_EQ(item->getpercentLabel()->getString(),
                      std::to_string(sameCounter ? 100 / row.divisor : 0) + "%");
        }
        (statistics->*set.setCounter)(0);
    }
}

TEST_F(AchievementRows, EachEarnedBadgeShowsItsPicture) {
    GameAchievement* shown = s_.app().getGameAchievement();
    for (const Row& row : kRows) shown->setBadgeFlag(row.badge, true);
    BJKAchievementScene* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.badge);
        BJKAchItemLayer* item = screen->getitemLayer(row.badge);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->getbadgeSprite(), nullptr);
        EXPECT_EQ(item->getpercentLabel(), nullptr);
        eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance()->spriteFrameByName(
            shell::imageName(row.picture));
        ASSERT_NE(picture, nullptr) << row.picture;
        EXPECT_TRUE(item->getbadgeSprite()->isFrameDisplayed(picture));
    }
    s_.frame();
    TableScreens::screenshot("achievements-all-earned");
}

}  // namespace
