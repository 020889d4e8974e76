// The application going to the background and coming back: what it writes to the records,
// what it does with the music and the director, by the scene that is showing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "GameStatistics.h"
#include "OrderedRecordStore.h"
#include "ResourceManager.h"
#include "TableHarness.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

namespace {

class ApplicationLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatistics::setRecordStore(&store_);
        // The sound front end looks its files up when the application is made.
        eng::Dictionary* names = eng::Dictionary::create();
        names->setObject(eng::String::create("menu.ogg"), "sound_background");
        ResourceManager::defaultResourceManager()->setResourceNames(names);
        app_ = std::make_unique<GameApplication>(GamePlatform{&store_});
        ASSERT_TRUE(app_->launch());  // the host reports nothing before the launch
    }
    void TearDown() override {
        eng::AudioEngine::setShared(nullptr);
        eng::Director::reset();
        app_.reset();
        ResourceManager::defaultResourceManager()->setResourceNames(nullptr);
        GameStatistics::setRecordStore(nullptr);
    }
    // Starts listening to the audio engine (a table harness installs its own).
    void listen() {
        audio_.clear();
        eng::AudioEngine::setShared(&audio_);
    }
    // Puts a plain scene with one layer on the screen: any screen but the table.
    static void showOtherScene() {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::Layer::create());
        eng::Director::getInstance()->runWithScene(scene);
    }
    bool menuMusicStarted() const {
        for (const std::string& call : audio_.calls()) {
            if (call.rfind("playBackgroundMusic", 0) == 0) return true;
        }
        return false;
    }

    OrderedRecordStore store_;
    std::unique_ptr<GameApplication> app_;
    eng::RecordingAudioEngine audio_;
};

// Pictures drawn by tools that premultiply without setting the PVR header's flag show right:
// the launch declares every PVR picture premultiplied.
TEST_F(ApplicationLifecycleTest, LaunchDeclaresPvrPicturesPremultiplied) {
    EXPECT_TRUE(eng::Texture2D::getPVRImagesHavePremultipliedAlpha());
}

TEST_F(ApplicationLifecycleTest, BackgroundWritesTheRestorePointOnlyWithTheTableInNormalPlay) {
    const std::vector<std::string> restorePoint = {
        "Game_Settings", "Game_States",   "Game_Statistics", "Game_SplitTimes",
        "Game_Result",   "Game_Settings", "BetChips"};
    const std::vector<std::string> settingsOnly = {"Game_Settings"};
    struct Case {
        const char* name;
        int screen;  // 0 no scene, 1 another scene, 2 the table in normal play, 3 in training
        const std::vector<std::string>& written;
    } cases[] = {
        {"no scene", 0, settingsOnly},
        {"another scene", 1, settingsOnly},
        {"table", 2, restorePoint},
        {"training table", 3, settingsOnly},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TableHarness> table;
        eng::Director::reset();
        if (c.screen == 1) showOtherScene();
        if (c.screen >= 2) {
            table = std::make_unique<TableHarness>(c.screen == 2 ? GAME_MODE_NORMAL
                                                                 : GAME_MODE_TRAINING);
            ASSERT_TRUE(table->waitForBetting()) << c.name;
        }
        store_.written.clear();
        app_->enterBackground();
        EXPECT_EQ(store_.written, c.written) << c.name;
        EXPECT_EQ(store_.text("Game_Settings"), "On") << c.name;
        EXPECT_TRUE(eng::Director::getInstance()->isPaused()) << c.name;
        app_->enterForeground();
        EXPECT_FALSE(eng::Director::getInstance()->isPaused()) << c.name;
    }
}

TEST_F(ApplicationLifecycleTest, RestorePointTakenAtTheBackgroundRebuildsTheHand) {
    int shoeLeft = 0, cash = 0;
    OrderedRecordStore saved;
    {
        TableHarness h;
        h.stackShoe({10, 9, 7, 5});
        ASSERT_TRUE(h.betAndDeal({5}));
        ASSERT_TRUE(h.runUntil([&] { return h.user()->getisStandEnable(); }));
        shoeLeft = static_cast<int>(h.table()->getpokerCardList_NotDeal()->count());
        cash = h.user()->getcashAcount();
        app_->enterBackground();
        saved = store_;
    }
    // Closing a harness clears its restore point; the next run finds what was written.
    store_ = saved;
    TableHarness again;
    EXPECT_TRUE(again.table()->getisNewHand());
    EXPECT_EQ(static_cast<int>(again.table()->getpokerCardList_NotDeal()->count()), shoeLeft);
    EXPECT_EQ(again.user()->getcashAcount(), cash);
    EXPECT_EQ(again.user()->chips_GetUserCash(again.user()->getchips_UserCashDownList()), 5);
    EXPECT_EQ(store_.text("BetChips"), "5");
}

TEST_F(ApplicationLifecycleTest, ForegroundRestartsTheMenuMusicAwayFromTheTable) {
    struct Case {
        const char* name;
        bool table;
        bool musicOn;
        bool restarts;
    } cases[] = {
        {"menu, music on", false, true, true},
        {"menu, music off", false, false, false},
        {"table, music on", true, true, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TableHarness> table;
        eng::Director::reset();
        if (c.table) {
            table = std::make_unique<TableHarness>();
        } else {
            showOtherScene();
        }
        app_->setisMusicOn(c.musicOn);
        listen();
        app_->enterBackground();
        EXPECT_FALSE(menuMusicStarted()) << c.name;
        EXPECT_FALSE(audio_.isBackgroundMusicPlaying()) << c.name;
        audio_.clear();
        app_->enterForeground();
        EXPECT_EQ(menuMusicStarted(), c.restarts) << c.name;
        EXPECT_EQ(audio_.calls().front(), "resumeBackgroundMusic") << c.name;
    }
}

}  // namespace
