// The table's sounds follow the application's music switch; the reshuffle plays its sound
// whatever the switch says.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "TableScreens.h"
#include "engine/AudioEngine.h"

namespace {

int countCalls(const eng::RecordingAudioEngine& audio, const std::string& operation,
               const std::string& file = "") {
    int n = 0;
    for (const std::string& call : audio.calls()) {
        n += call.rfind(operation, 0) == 0 && call.find(file) != std::string::npos;
    }
    return n;
}

// Runs `body` on a table of the real pack, with fresh records and an application whose music
// switch is `musicOn`, the sounds going to `audio`.
void withTable(bool musicOn,
               const std::function<void(TableScreens&, eng::RecordingAudioEngine&)>& body) {
    MemoryRecordStore records;
    GameStatistics::setRecordStore(&records);
    auto app = std::make_unique<GameApplication>(GamePlatform{&records});
    app->setisMusicOn(musicOn);
    {
        TableScreens t;
        eng::RecordingAudioEngine audio;
        eng::AudioEngine::setShared(&audio);
        body(t, audio);
        eng::AudioEngine::setShared(nullptr);
    }
    app.reset();
    GameStatistics::setRecordStore(nullptr);
}

TEST(TableSound, EffectsFollowTheMusicSwitchButTheShuffleAlwaysPlays) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        withTable(musicOn, [&](TableScreens& t, eng::RecordingAudioEngine& audio) {
            t.stackShoe({10, 9, 10, 7});  // user 10 9, dealer 10 7: stand and win
            ASSERT_TRUE(t.betAndDeal(5));
            ASSERT_TRUE(t.stand());
            ASSERT_TRUE(t.runUntil([&] { return t.table()->getisResultLayerShown(); }));
            const int cardsAndChips = countCalls(audio, "playEffect", "deal_card") +
                                      countCalls(audio, "playEffect", "cash_down");
            if (musicOn) {
                EXPECT_GE(countCalls(audio, "playEffect", "deal_card"), 4);
                EXPECT_GE(countCalls(audio, "playEffect", "cash_down"), 1);
            } else {
                EXPECT_EQ(countCalls(audio, "playEffect"), 0);
                EXPECT_EQ(cardsAndChips, 0);
            }

            tableServices::config()->setRecycleCardsCountLeft(0);
            t.table()->shuffleCardAnimateLayer();
            for (int i = 0; i < 30; ++i) t.frame();
            EXPECT_EQ(countCalls(audio, "playBackgroundMusic", "shuffle"), 1);
        });
    }
}

// The split sound plays on the tap and again once the split has been carried out.
TEST(TableSound, SplitSoundsOnTheTapAndAtTheEndOfTheSplit) {
    withTable(true, [&](TableScreens& t, eng::RecordingAudioEngine& audio) {
        t.stackShoe({8, 8, 10, 7, 10, 10});
        ASSERT_TRUE(t.betAndDeal(5));
        ASSERT_TRUE(
            t.runUntil([&] { return t.user()->getisSplitEnable() && t.user()->isSteady(); }));
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(1, t.user()->getsplit_Position());
        touches->touchEnded(1, t.user()->getsplit_Position());
        EXPECT_EQ(countCalls(audio, "playEffect", "split"), 1);
        t.frame();
        EXPECT_TRUE(t.user()->getisSplit());
        EXPECT_EQ(countCalls(audio, "playEffect", "split"), 2);
    });
}

}  // namespace
