// Achievements on a running table: the priming frame, casinos before badges, one popup at a
// time, nothing in training, and the start-up marking of the application's record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "GameAchievement.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "TableHarness.h"
#include "engine/AudioEngine.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"

namespace {

class TableAchievementTest : public ::testing::Test {
protected:
    MemoryRecordStore store_;

    void SetUp() override {
        GameStatistics::setRecordStore(&store_);
        // The table plays on the application's records, fresh for each test.
        app_ = std::make_unique<GameApplication>(GamePlatform{&store_});
    }
    void TearDown() override {
        app_.reset();
        eng::AudioEngine::setShared(nullptr);
        GameStatistics::setRecordStore(nullptr);
    }

    static GameStatistics* statistics() { return tableServices::applicationStatistics(); }
    GameAchievement* shown() const { return app_->getGameAchievement(); }
    // Listens to the sounds of a table once it is open.
    void listen() {
        audio_.clear();
        eng::AudioEngine::setShared(&audio_);
    }
    int achievementSounds() const {
        int n = 0;
        for (const std::string& call : audio_.calls())
            n += call.find("achievement.ogg") != call.npos;
        return n;
    }
    // The text of the win-shine popup; empty when none is up.
    static std::string popupText(TableHarness& h) {
        eng::Layer* layer = h.table()->getwinShineLayer();
        if (!h.table()->getisAchievementLayerPop() || !layer) return "";
        for (eng::Node* child : layer->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child)) return label->getString();
        }
        return "";
    }
    static bool popupClosed(TableHarness& h) {
        return h.runUntil([&] { return !h.table()->getisAchievementLayerPop(); }, 400);
    }

    std::unique_ptr<GameApplication> app_;
    eng::RecordingAudioEngine audio_;
};

TEST_F(TableAchievementTest, PrimingFrameThenCasinosAndBadgesOneAtATime) {
    statistics()->setDesk_3(true);
    statistics()->setWon_Times(1);
    statistics()->setWon_6Cards_Times(1);
    TableHarness h;  // its first frame only primes
    listen();
    EXPECT_TRUE(statistics()->getisShowAchievement());
    EXPECT_FALSE(shown()->isDeskFlag(3));
    EXPECT_FALSE(h.table()->getisAchievementLayerPop());

    // Nothing is announced while a tip is up.
    tableServices::config()->setIsShowTip(true);
    h.frame();
    h.frame();
    EXPECT_FALSE(shown()->isDeskFlag(3));
    EXPECT_TRUE(h.table()->isShowedAchievement());
    tableServices::config()->setIsShowTip(false);

    h.frame();  // casino 3, and casino 1 quietly
    EXPECT_TRUE(shown()->isDeskFlag(1));
    EXPECT_TRUE(shown()->isDeskFlag(3));
    EXPECT_FALSE(shown()->isBadgeFlag(6));
    EXPECT_EQ(achievementSounds(), 1);
    EXPECT_TRUE(h.table()->getisUnLockShow());

    // The badges wait for the casino's pop-up to close.
    ASSERT_TRUE(h.runUntil([&] { return !h.table()->getisUnLockShow(); }, 400));
    ASSERT_TRUE(h.runUntil([&] { return h.table()->getisAchievementLayerPop(); }, 2));
    EXPECT_EQ(popupText(h), "Won a hand");
    EXPECT_TRUE(shown()->isBadgeFlag(6));
    EXPECT_FALSE(shown()->isBadgeFlag(16));
    EXPECT_EQ(achievementSounds(), 2);

    ASSERT_TRUE(popupClosed(h));
    EXPECT_FALSE(shown()->isBadgeFlag(16));
    ASSERT_TRUE(h.runUntil([&] { return h.table()->getisAchievementLayerPop(); }, 2));
    EXPECT_EQ(popupText(h), "Won with 6 cards");
    EXPECT_EQ(achievementSounds(), 3);
    ASSERT_TRUE(popupClosed(h));
    for (int i = 0; i < 5; ++i) h.frame();
    EXPECT_EQ(achievementSounds(), 3);
    EXPECT_FALSE(h.table()->isShowedAchievement());
}

TEST_F(TableAchievementTest, FirstBlackjackIsAnnouncedRightAfterTheHandThenTheWin) {
    TableHarness h;
    listen();
    h.giveChips({1, 1, 1, 1, 1});
    h.stackShoe({1, 13, 9, 8});
    ASSERT_TRUE(h.betAndDeal({1, 1}));
    ASSERT_TRUE(h.confirmResult());
    EXPECT_EQ(achievementSounds(), 0);
    ASSERT_TRUE(h.runUntil([&] { return statistics()->getBlackJack_Times() == 1; }, 600));
    ASSERT_TRUE(h.runUntil([&] { return h.table()->getisAchievementLayerPop(); }, 2));
    EXPECT_EQ(popupText(h), "Get first blackjack");
    EXPECT_EQ(achievementSounds(), 1);
    ASSERT_TRUE(popupClosed(h));
    ASSERT_TRUE(h.runUntil([&] { return h.table()->getisAchievementLayerPop(); }, 2));
    EXPECT_EQ(popupText(h), "Won a hand");
}

TEST_F(TableAchievementTest, TrainingDetectsNothing) {
    TableHarness h(GAME_MODE_TRAINING);
    listen();
    GameStatistics* own = h.table()->getgameStatistics();
    ASSERT_NE(own, statistics());
    own->setBlackJack_Times(5);
    statistics()->setBlackJack_Times(5);
    for (int i = 0; i < 5; ++i) h.frame();
    EXPECT_EQ(h.table()->getgameAchievement(), nullptr);
    EXPECT_FALSE(own->getisShowAchievement());
    EXPECT_FALSE(h.table()->getisAchievementLayerPop());
    EXPECT_FALSE(shown()->isBadgeFlag(1));
    EXPECT_EQ(achievementSounds(), 0);
}

TEST_F(TableAchievementTest, StartUpMarkingKeepsWhatTheRecordHoldsQuiet) {
    app_->getGameStatistics()->setBlackJack_Times(60);
    app_->gameStatisticsSettingWhenStart();
    EXPECT_TRUE(shown()->isDeskFlag(1));
    EXPECT_FALSE(shown()->isDeskFlag(2));
    EXPECT_TRUE(shown()->isBadgeFlag(1));
    EXPECT_TRUE(shown()->isBadgeFlag(2));
    EXPECT_FALSE(shown()->isBadgeFlag(3));

    TableHarness h;
    listen();
    for (int i = 0; i < 5; ++i) h.frame();
    EXPECT_FALSE(h.table()->getisAchievementLayerPop());
    EXPECT_EQ(achievementSounds(), 0);

    statistics()->setBlackJack_Times(500);
    h.frame();
    EXPECT_EQ(popupText(h), "Get blackjack 500 times");
    EXPECT_EQ(achievementSounds(), 1);
}

}  // namespace
