#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAchievement.h"
#include "GameStatistics.h"
#include "engine/Ref.h"

namespace {

// A table's side of the announcements: popups open on announcement and stay up until the
// test closes them; each frame runs detection and then the announcement, as the table does.
class FakeTable : public AchievementShowTarget {
public:
    void playAchievementSound() override { events.push_back("sound"); }
    void showWinShineLayer(WIN_SHINE_INDEX index) override {
        state.isAchievementLayerPop = true;
        events.push_back("badge " + std::to_string(index));
    }
    void showUnLockLayer(int casino) override {
        state.isUnLockShow = true;
        events.push_back("casino " + std::to_string(casino));
    }

    void frame(GameAchievement* shown, GameStatistics* statistics,
               GAME_MODE_INDEX mode = GAME_MODE_NORMAL) {
        detected.reset(
            GameAchievement::detectShowedAchievement(detected.get(), shown, statistics, mode));
        GameAchievement::showAchievementAndSounds(detected.get(), shown, state, *this);
    }
    void closePopups() { state.isAchievementLayerPop = state.isUnLockShow = false; }

    AchievementShowState state;
    eng::RefPtr<GameAchievement> detected;
    std::vector<std::string> events;
};

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        table_.state.isMusicOn = true;
        shown_->release();
        stats_->release();
    }
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }

    // The events of `frames` frames, popups closed after each frame.
    std::vector<std::string> run(int frames) {
        table_.events.clear();
        for (int i = 0; i < frames; ++i) {
            table_.frame(shown_.get(), stats_.get());
            table_.closePopups();
        }
        return table_.events;
    }

    using Events = std::vector<std::string>;
    eng::RefPtr<GameAchievement> shown_{new GameAchievement()};
    eng::RefPtr<GameStatistics> stats_{new GameStatistics()};
    FakeTable table_;
};

TEST_F(AchievementTest, BadgeConditionsHoldFromTheirThreshold) {
    struct Case {
        int index;
        void (GameStatistics::*set)(int);
        int threshold;
    };
    const Case cases[] = {
        {1, &GameStatistics::setBlackJack_Times, 1},
        {2, &GameStatistics::setBlackJack_Times, 50},
        {3, &GameStatistics::setBlackJack_Times, 500},
        {4, &GameStatistics::setPushTimes, 1},
        {5, &GameStatistics::setPushTimes, 50},
        {6, &GameStatistics::setWon_Times, 1},
        {7, &GameStatistics::setWon_Times, 100},
        {8, &GameStatistics::setWon_Times, 2000},
        {9, &GameStatistics::setWon_Times, 10000},
        {10, &GameStatistics::setStreak_5_Times, 1},
        {11, &GameStatistics::setStreak_10_Times, 1},
        {12, &GameStatistics::setWon_SplitWonBoth_Times, 1},
        {13, &GameStatistics::setWon_SplitWonBoth21_Times, 1},
        {14, &GameStatistics::setDouble_Times, 10},
        {15, &GameStatistics::setDouble_Times, 500},
        {16, &GameStatistics::setWon_6Cards_Times, 1},
        {17, &GameStatistics::setWon_Hit19_Times, 10},
        {18, &GameStatistics::setWon_Hit20_Times, 1},
        {19, &GameStatistics::setWon_Chips100More_Times, 10},
        {20, &GameStatistics::setWon_Chips2000More_Times, 10},
        {21, &GameStatistics::setWon_Chips20000More_Times, 10},
        {22, &GameStatistics::setWon_Chips200000More_Times, 10},
        {23, &GameStatistics::setWon_GambleAllChips_Times, 1},
        {24, &GameStatistics::setWon_GambleAllChips_Times, 10},
        {25, &GameStatistics::setCash_Over_20000, 1},
        {26, &GameStatistics::setCash_Over_200000, 1},
        {27, &GameStatistics::setCash_Over_2000000, 1},
        {28, &GameStatistics::setStand6_Times, 1},
        {29, &GameStatistics::setPlay_DaysStraightLongestEver, 5},
        {30, &GameStatistics::setPlay_DaysStraightLongestEver, 50},
        {31, &GameStatistics::setPlay_DaysStraightLongestEver, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("badge " + std::to_string(c.index));
        eng::RefPtr<GameStatistics> stats(new GameStatistics());
        stats->release();
        ((*stats).*c.set)(c.threshold - 1);
        EXPECT_FALSE(GameAchievement::isBadgeReached(*stats, c.index));
        ((*stats).*c.set)(c.threshold);
        EXPECT_TRUE(GameAchievement::isBadgeReached(*stats, c.index));
    }
    EXPECT_FALSE(GameAchievement::isBadgeReached(*stats_, 0));
    EXPECT_FALSE(GameAchievement::isBadgeReached(*stats_, 32));
}

TEST_F(AchievementTest, FlagsByNumberReachTheNamedFields) {
    GameAchievement* record = shown_.get();
    record->setDeskFlag(7, true);
    record->setBadgeFlag(16, true);
    record->setBadgeFlag(31, true);
    record->setBadgeFlag(32, true);  // ignored
    record->setDeskFlag(0, true);    // ignored
    EXPECT_TRUE(record->getIsShow_Desk_7());
    EXPECT_TRUE(record->getIsShow_6CardsWon_1());
    EXPECT_TRUE(record->getIsShow_DayStraight_500());
    EXPECT_FALSE(record->getIsShow_Desk_1());
    EXPECT_FALSE(record->isBadgeFlag(32));
    record->setIsShowCount(3);
    record->initValue();
    EXPECT_EQ(record->getIsShowCount(), 0);
    EXPECT_FALSE(record->getIsShow_Desk_7());
    EXPECT_FALSE(record->getIsShow_6CardsWon_1());
}

TEST_F(AchievementTest, StartUpMarkingHidesWhatTheSavedStatisticsReach) {
    stats_->setBlackJack_Times(60);
    stats_->setDesk_1(true);
    stats_->setDesk_3(true);
    shown_->markAchievedAtStartup(stats_.get());
    EXPECT_TRUE(shown_->getIsShow_BlackJack_1());
    EXPECT_TRUE(shown_->getIsShow_BlackJack_50());
    EXPECT_FALSE(shown_->getIsShow_BlackJack_500());
    EXPECT_TRUE(shown_->getIsShow_Desk_1());
    EXPECT_FALSE(shown_->getIsShow_Desk_2());
    EXPECT_TRUE(shown_->getIsShow_Desk_3());

    EXPECT_EQ(run(3), Events{});
    stats_->setBlackJack_Times(500);
    EXPECT_EQ(run(2), (Events{"sound", "badge 3"}));
}

TEST_F(AchievementTest, FirstDetectionOnlyPrimes) {
    stats_->setBlackJack_Times(1);
    table_.frame(shown_.get(), stats_.get());
    EXPECT_TRUE(stats_->getisShowAchievement());
    EXPECT_FALSE(GameAchievement::isShowedAchievement(table_.detected.get()));
    EXPECT_TRUE(table_.events.empty());
    EXPECT_FALSE(shown_->getIsShow_BlackJack_1());

    table_.frame(shown_.get(), stats_.get());
    EXPECT_EQ(table_.events, (Events{"sound", "badge 1"}));
    EXPECT_TRUE(shown_->getIsShow_BlackJack_1());

    // Priming belongs to the process: a new table (a new detection record) announces at once.
    FakeTable next;
    next.state.isMusicOn = true;
    stats_->setBlackJack_Times(50);
    next.frame(shown_.get(), stats_.get());
    EXPECT_EQ(next.events, (Events{"sound", "badge 2"}));
}

TEST_F(AchievementTest, AnnouncesOneAtATimeInOrderWhilePopupsAreClosed) {
    run(1);  // priming
    stats_->setWon_6Cards_Times(1);
    stats_->setWon_Times(1);
    stats_->setDesk_1(true);
    stats_->setDesk_2(true);

    table_.events.clear();
    table_.frame(shown_.get(), stats_.get());
    EXPECT_EQ(table_.events, (Events{"sound", "casino 2"}));
    EXPECT_EQ(table_.detected->getIsShowCount(), 2);
    EXPECT_TRUE(shown_->getIsShow_Desk_1());  // marked without an announcement
    EXPECT_FALSE(table_.detected->getIsShow_Desk_1());

    // Nothing more while the unlock layer is up, whatever the frames.
    for (int i = 0; i < 5; ++i) table_.frame(shown_.get(), stats_.get());
    EXPECT_EQ(table_.events.size(), 2u);

    EXPECT_EQ(run(4), (Events{"sound", "badge 6", "sound", "badge 16"}));
    EXPECT_FALSE(GameAchievement::isShowedAchievement(table_.detected.get()));
}

TEST_F(AchievementTest, EachBlockerHoldsTheAnnouncementBack) {
    run(1);
    stats_->setPushTimes(1);
    bool AchievementShowState::*const blockers[] = {&AchievementShowState::isAchievementLayerPop,
                                                    &AchievementShowState::isUnLockShow,
                                                    &AchievementShowState::isShowTip};
    for (auto blocker : blockers) {
        table_.events.clear();
        table_.closePopups();
        table_.state.isShowTip = false;
        table_.state.*blocker = true;
        table_.frame(shown_.get(), stats_.get());
        EXPECT_TRUE(table_.events.empty());
        EXPECT_TRUE(GameAchievement::isShowedAchievement(table_.detected.get()));
    }
    table_.state.isShowTip = false;
    table_.state.isMusicOn = false;
    EXPECT_EQ(run(1), (Events{"badge 4"}));  // no sound with music off
}

TEST_F(AchievementTest, TrainingDetectsNothing) {
    stats_->setBlackJack_Times(1);
    stats_->setDesk_1(true);
    for (int i = 0; i < 3; ++i) table_.frame(shown_.get(), stats_.get(), GAME_MODE_TRAINING);
    EXPECT_TRUE(table_.events.empty());
    EXPECT_EQ(table_.detected.get(), nullptr);
    EXPECT_FALSE(stats_->getisShowAchievement());
    EXPECT_FALSE(shown_->getIsShow_Desk_1());
}

TEST_F(AchievementTest, MissingRecordsAreSkipped) {
    stats_->setBlackJack_Times(1);
    EXPECT_EQ(
        GameAchievement::detectShowedAchievement(nullptr, nullptr, stats_.get(), GAME_MODE_NORMAL),
        nullptr);
    EXPECT_EQ(
        GameAchievement::detectShowedAchievement(nullptr, shown_.get(), nullptr, GAME_MODE_NORMAL),
        nullptr);
    EXPECT_FALSE(
        GameAchievement::showAchievementAndSounds(nullptr, shown_.get(), table_.state, table_));
    EXPECT_TRUE(table_.events.empty());
}

}  // namespace
