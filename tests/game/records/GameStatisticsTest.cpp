#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "RecordsTestSupport.h"
#include "ResourceManager.h"
#include "TextUtils.h"

namespace {

class GameStatisticsTest : public records_test::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        stats_.reset(new GameStatistics());
        stats_->release();
        config_.reset(new Config());
        config_->release();
    }
    // The plain record text split into its fields, and back.
    static std::vector<std::string> fields(GameStatistics* stats) {
        return splitPieces(Config::base64ParseData(stats->toString()->getString())->getString(),
                           ';');
    }
    static eng::String* encode(const std::vector<std::string>& pieces) {
        std::string plain;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            plain += pieces[i];
            if (i + 1 < pieces.size()) plain += ";";
        }
        return Config::base64SaveData(plain);
    }

    GameResult* result(BlackJackGameResult code, int account, int value = 20, int cards = 2) {
        GameResult* r = GameResult::create();
        r->setResultIndex(1);
        r->setResult(code);
        r->setResultAccount(account);
        r->setValue(value);
        r->setCardCount(cards);
        return r;
    }
    void play(GameResult* r, const SeatHandFlags& seat = {}, int cash = 500,
              eng::Array* history = nullptr) {
        stats_->recordHandEnd(r, seat, cash, history, *config_);
    }

    eng::RefPtr<GameStatistics> stats_;
    eng::RefPtr<Config> config_;
};

TEST_F(GameStatisticsTest, FirstLaunchDefaults) {
    EXPECT_EQ(stats_->getCash(), 500);
    EXPECT_EQ(stats_->getBestCash(), 500);
    for (int desk = 1; desk <= 7; ++desk) EXPECT_EQ(stats_->isDeskUnlocked(desk), desk == 1);
    EXPECT_EQ(stats_->getPlay_LastDays()->getString(), "2015-3-7");
    EXPECT_EQ(stats_->getCashResultTodayDate()->getString(), "2015-3-7");
    EXPECT_EQ(stats_->getPlay_DaysStraight(), 0);
    EXPECT_EQ(stats_->getCurSelectedDesk(), MAP_LEVEL_THE_MIRAGE);
    std::vector<std::string> f = fields(stats_.get());
    ASSERT_EQ(f.size(), 58u);
    EXPECT_EQ(f[5], "500");
    EXPECT_EQ(f[8], "2015-3-7");
    EXPECT_EQ(f[15], "1");
    EXPECT_EQ(f[16], "0");
    EXPECT_EQ(f[49], "0");  // empty result list
    EXPECT_EQ(f[55], "1");
    EXPECT_EQ(f[56], "0");
    EXPECT_EQ(f[57], "0,0,0,");
}

TEST_F(GameStatisticsTest, RecordTextRoundTrip) {
    stats_->setChipsBuyAmount(1000);
    stats_->setIsBroke(true);
    stats_->setbonusTimeStart(2500000000);  // past 2038: times are 64 bits on 32-bit targets too
    stats_->setCash(12345);
    stats_->setCashResult(-77);
    stats_->setDesk_4(true);
    stats_->setWon_Streak(3);
    stats_->setCash_Over_2000000(1);
    stats_->setPlay_DaysStraightLongestEver(9);
    stats_->setIsNewHand(true);
    stats_->setDealerGetCardDelay(4);
    stats_->setRunCount(6);
    stats_->setCurSelectedDesk(MAP_LEVEL_HARD_ROCK);
    stats_->getGameResultList()->addObject(result(GameResult_Win, 10));
    stats_->getGameResultList()->addObject(result(GameResult_BlackJack, 150));
    GameResultHistory* entry = GameResultHistory::create();
    entry->setResult(GameResult_Push);
    stats_->getResult_HistoryList()->addObject(entry);
    stats_->getResult_HistoryThisHand()->setResultAccount(-40);
    stats_->getResult_HistoryThisHand()->setResult(GameResult_Lose);

    eng::String* text = stats_->toString();
    GameStatistics* loaded = new GameStatistics();
    loaded->setDesk_1(false);
    loaded->loadString(text);
    EXPECT_EQ(loaded->toString()->getString(), text->getString());
    EXPECT_EQ(loaded->getGameResultList()->count(), 2u);
    EXPECT_EQ(loaded->getCurSelectedDesk(), MAP_LEVEL_HARD_ROCK);
    EXPECT_TRUE(loaded->getDesk_1());
    EXPECT_EQ(loaded->getbonusTimeStart(), 2500000000LL);
    EXPECT_EQ(loaded->getResult_HistoryThisHand()->getResultAccount(), -40);
    loaded->release();
}

TEST_F(GameStatisticsTest, LoadingIsStrictOnPiecesAndLenientOnValues) {
    std::vector<std::string> f = fields(stats_.get());
    f[5] = "999";
    std::vector<std::string> short57(f.begin(), f.end() - 1);
    std::vector<std::string> long59 = f;
    long59.push_back("0");
    for (const auto& pieces : {short57, long59}) {
        GameStatistics* target = new GameStatistics();
        target->loadString(encode(pieces));
        EXPECT_EQ(target->getCash(), 500) << pieces.size() << " pieces";
        target->release();
    }
    stats_->loadString(eng::String::create("not base64 at all!"));
    EXPECT_EQ(stats_->getCash(), 500);

    struct Case {
        std::size_t field;
        const char* piece;
        int cash;
        int desk;
        bool desk1, desk3;
    } cases[] = {
        {55, "9", 999, 1, true, false},  // selected casino out of range
        {55, "3", 999, 3, true, false},
        {55, "0", 999, 1, true, false},
        {5, "abc", 0, 1, true, false},                            // not a number
        {5, "99999999999999999999", 2147483647, 1, true, false},  // too many digits
        {15, "0", 999, 1, false, false},                          // desk flags come from the text
        {17, "1", 999, 1, true, true},
        {17, "2", 999, 1, true, false},  // only 1 sets a flag
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces = f;
        pieces[c.field] = c.piece;
        GameStatistics* target = new GameStatistics();
        target->setDesk_3(true);
        target->loadString(encode(pieces));
        EXPECT_EQ(target->getCash(), c.cash) << c.field << "=" << c.piece;
        EXPECT_EQ(target->getCurSelectedDesk(), c.desk) << c.field << "=" << c.piece;
        EXPECT_EQ(target->getDesk_1(), c.desk1) << c.field << "=" << c.piece;
        EXPECT_EQ(target->getDesk_3(), c.desk3) << c.field << "=" << c.piece;
        target->release();
    }
}

TEST_F(GameStatisticsTest, StoredListOfTwelveIsCutToTenAfterTheNextHand) {
    std::vector<std::string> f = fields(stats_.get());
    f[49].clear();
    for (int i = 0; i < 12; ++i)
        f[49] += result(GameResult_Win, i + 1)->toString()->getString() + "@";
    stats_->loadString(encode(f));
    ASSERT_EQ(stats_->getGameResultList()->count(), 12u);

    eng::Array* history = eng::Array::create();
    for (int i = 0; i < 11; ++i) history->addObject(GameResultHistory::create());
    eng::Ref* newestEntry = history->lastObject();
    GameResult* last = result(GameResult_Win, 100);
    play(last, {}, 600, history);
    ASSERT_EQ(stats_->getGameResultList()->count(), 10u);
    EXPECT_EQ(stats_->getGameResultList()->lastObject(), last);
    auto* oldest = static_cast<GameResult*>(stats_->getGameResultList()->objectAtIndex(0));
    EXPECT_EQ(oldest->getResultAccount(), 4);  // entries 1 to 3 went first
    EXPECT_EQ(history->count(), 10u);
    EXPECT_EQ(history->lastObject(), newestEntry);
}

// Launch = dayRollover(), table entry = dayRollover(true), on consecutive days.
TEST_F(GameStatisticsTest, DayStreak) {
    struct Step {
        int day;
        bool tableEntry;
        int straight, longest, ever;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"table on the first day",
         {{0, false, 0, 0, 0}, {0, true, 1, 1, 1}, {0, true, 1, 1, 1}, {1, false, 2, 2, 2}}},
        {"no table on the first day", {{0, false, 0, 0, 0}, {1, false, 1, 1, 1}}},
        {"next day's table entry", {{0, true, 1, 1, 1}, {1, true, 2, 2, 2}}},
        {"days missed",
         {{0, true, 1, 1, 1},
          {1, false, 2, 2, 2},
          {2, false, 3, 3, 3},
          {5, false, 1, 1, 3},
          {6, true, 2, 2, 3}}},
        {"clock set back", {{0, true, 1, 1, 1}, {1, false, 2, 2, 2}, {0, false, 1, 1, 2}}},
    };
    for (const Case& c : cases) {
        GameStatistics* stats = new GameStatistics();
        int i = 0;
        for (const Step& s : c.steps) {
            setDay(s.day);
            stats->dayRollover(s.tableEntry);
            EXPECT_EQ(stats->getPlay_DaysStraight(), s.straight) << c.name << " step " << i;
            EXPECT_EQ(stats->getPlay_DaysStraightLongest(), s.longest) << c.name << " step " << i;
            EXPECT_EQ(stats->getPlay_DaysStraightLongestEver(), s.ever) << c.name << " step " << i;
            EXPECT_EQ(stats->getPlay_LastDays()->getString(),
                      Config::getTodaydaysStr()->getString())
                << c.name << " step " << i;
            ++i;
        }
        stats->release();
        setDay(0);
    }
}

TEST_F(GameStatisticsTest, TodaysCountersClearOnANewDayButNotAtTableEntry) {
    auto fill = [](GameStatistics* s) {
        s->setCashResultToday(300);
        s->setToday_PlayTimes(4);
        s->setToday_BlackJack_Times(1);
        s->setToday_Won_Times(3);
        s->setToday_Won_Streak(2);
        s->setToday_Won_StreakEver(5);
    };
    fill(stats_.get());
    stats_->dayRollover();  // same day
    EXPECT_EQ(stats_->getToday_PlayTimes(), 4);

    setDay(1);
    stats_->dayRollover(true);
    EXPECT_EQ(stats_->getToday_PlayTimes(), 4);
    EXPECT_EQ(stats_->getCashResultTodayDate()->getString(), "2015-3-7");
    stats_->dayRollover();
    EXPECT_EQ(stats_->getCashResultToday(), 0);
    EXPECT_EQ(stats_->getToday_PlayTimes(), 0);
    EXPECT_EQ(stats_->getToday_BlackJack_Times(), 0);
    EXPECT_EQ(stats_->getToday_Won_Times(), 0);
    EXPECT_EQ(stats_->getToday_Won_Streak(), 0);
    EXPECT_EQ(stats_->getToday_Won_StreakEver(), 5);
    EXPECT_EQ(stats_->getCashResultTodayDate()->getString(), "2015-3-8");

    // A date in the future or a malformed one is replaced by today without clearing.
    for (const char* date : {"2015-3-9", "garbage"}) {
        fill(stats_.get());
        stats_->setCashResultTodayDate(eng::String::create(date));
        stats_->setPlay_LastDays(eng::String::create("garbage"));
        stats_->dayRollover();
        EXPECT_EQ(stats_->getToday_PlayTimes(), 4) << date;
        EXPECT_EQ(stats_->getCashResultTodayDate()->getString(), "2015-3-8") << date;
        EXPECT_EQ(stats_->getPlay_LastDays()->getString(), "garbage") << date;
    }
}

TEST_F(GameStatisticsTest, EndOfHandCountsAndCash) {
    GameResult* bj = result(GameResult_BlackJack, 150, 21, 2);
    bj->setIsBlackJack(true);
    SeatHandFlags allIn;
    allIn.isGambledAllChips = true;
    allIn.isHitOn19 = true;
    play(bj, allIn, 2200);
    EXPECT_EQ(stats_->getCash(), 2200);
    EXPECT_EQ(stats_->getBestCash(), 2200);
    EXPECT_EQ(stats_->getCashResult(), 150);
    EXPECT_EQ(stats_->getCashResultToday(), 150);
    EXPECT_EQ(stats_->getPlayTimes(), 1);
    EXPECT_EQ(stats_->getToday_PlayTimes(), 1);
    EXPECT_EQ(stats_->getBlackJack_Times(), 1);
    EXPECT_EQ(stats_->getToday_BlackJack_Times(), 1);
    EXPECT_EQ(stats_->getWon_Times(), 1);
    EXPECT_EQ(stats_->getWon_Chips100More_Times(), 1);
    EXPECT_EQ(stats_->getWon_Chips2000More_Times(), 0);
    EXPECT_EQ(stats_->getWon_GambleAllChips_Times(), 1);
    EXPECT_EQ(stats_->getWon_Hit19_Times(), 1);
    EXPECT_TRUE(stats_->getDesk_2());  // 2200 passes the 2100 threshold
    EXPECT_FALSE(stats_->getDesk_3());
    EXPECT_EQ(stats_->getCash_Over_20000(), 0);

    GameResult* loss = result(GameResult_Lose, -100, 23, 6);
    loss->setResultAccount_Insurance(100);  // insurance paid: net 0
    SeatHandFlags hit19;
    hit19.isHitOn19 = true;
    play(loss, hit19, 2100);
    EXPECT_EQ(stats_->getBestCash(), 2200);
    EXPECT_EQ(stats_->getCashResult(), 150);
    EXPECT_EQ(stats_->getWon_Times(), 1);
    EXPECT_EQ(stats_->getWon_Hit19_Times(), 1);  // only winning parts count
    EXPECT_EQ(stats_->getWon_6Cards_Times(), 0);
    EXPECT_EQ(stats_->getWon_Streak(), 0);

    GameResult* small = result(GameResult_Win, 250000, 5, 6);
    SeatHandFlags doubled;
    doubled.isDouble = true;
    doubled.isHitOn20 = true;
    play(small, doubled, 2500000);
    EXPECT_EQ(stats_->getStand6_Times(), 1);
    EXPECT_EQ(stats_->getWon_6Cards_Times(), 1);
    EXPECT_EQ(stats_->getDouble_Times(), 1);
    EXPECT_EQ(stats_->getWon_Hit20_Times(), 1);
    EXPECT_EQ(stats_->getWon_Chips200000More_Times(), 1);
    EXPECT_EQ(stats_->getCash_Over_20000(), 1);
    EXPECT_EQ(stats_->getCash_Over_200000(), 1);
    EXPECT_EQ(stats_->getCash_Over_2000000(), 1);
    for (int desk = 1; desk <= 7; ++desk) EXPECT_TRUE(stats_->isDeskUnlocked(desk)) << desk;
}

TEST_F(GameStatisticsTest, SplitHandBothWinning) {
    GameResult* r = result(GameResult_Win, 150, 21, 2);
    r->setResultIndex(2);
    r->setResult_ExtendIndex(1);
    r->setResult_Extend(GameResult_Win);
    r->setResultAccount_Extend(150);
    r->setValue_Extend(21);
    r->setCardCount_Extend(3);
    SeatHandFlags seat;
    seat.isSplit = true;
    seat.isDouble_Extend = true;
    play(r, seat, 800);
    EXPECT_TRUE(r->getIsSplit());
    EXPECT_EQ(stats_->getWon_Times(), 2);
    EXPECT_EQ(stats_->getToday_Won_Times(), 2);
    EXPECT_EQ(stats_->getWon_Chips100More_Times(), 2);
    EXPECT_EQ(stats_->getWon_SplitWonBoth_Times(), 1);
    EXPECT_EQ(stats_->getWon_SplitWonBoth21_Times(), 1);
    EXPECT_EQ(stats_->getDouble_Times(), 1);
    EXPECT_EQ(stats_->getWon_Streak(), 2);
    EXPECT_EQ(stats_->getToday_Won_Streak(), 2);
    EXPECT_EQ(stats_->getCashResult(), 300);
    // One hand of two parts: the parts played match the parts won.
    EXPECT_EQ(stats_->getPlayTimes(), 1);
    EXPECT_EQ(stats_->partsPlayed(), 2);
    EXPECT_EQ(stats_->todayPartsPlayed(), 2);
}

// The split counts live beside the record: their text goes back and forth, one of another
// form changes nothing, a new day clears today's, and a data file without them takes the
// parts played as at least the parts won.
TEST_F(GameStatisticsTest, SplitCountsBesideTheRecord) {
    stats_->setSplitTimes(7);
    stats_->setToday_SplitTimes(2);
    EXPECT_EQ(stats_->splitTimesText(), "7;2");
    GameStatistics loaded;
    loaded.loadSplitTimes(eng::String::create("7;2"));
    EXPECT_EQ(loaded.getSplitTimes(), 7);
    EXPECT_EQ(loaded.getToday_SplitTimes(), 2);
    for (const char* bad : {"", "7", "1;2;3"}) {
        loaded.loadSplitTimes(eng::String::create(bad));
        EXPECT_EQ(loaded.getSplitTimes(), 7) << bad;
    }
    setDay(1);
    stats_->dayRollover();
    EXPECT_EQ(stats_->getToday_SplitTimes(), 0);
    EXPECT_EQ(stats_->getSplitTimes(), 7);

    GameStatistics older;
    older.setPlayTimes(1);
    older.setWon_Times(2);
    EXPECT_EQ(older.partsPlayed(), 2);
}

TEST_F(GameStatisticsTest, StreaksFollowSettlementOrder) {
    // Split settled first and won, main settled second and lost: the streak ends at 0.
    GameResult* r = result(GameResult_Lose, -10);
    r->setResultIndex(2);
    r->setResult_ExtendIndex(1);
    r->setResult_Extend(GameResult_Win);
    r->setResultAccount_Extend(10);
    stats_->setWon_Streak(3);
    SeatHandFlags seat;
    seat.isSplit = true;
    play(r, seat);
    EXPECT_EQ(stats_->getWon_Streak(), 0);
    EXPECT_EQ(stats_->getWon_StreakEver(), 4);

    // The other order leaves a streak of 1.
    GameResult* other = result(GameResult_Lose, -10);
    other->setResultIndex(1);
    other->setResult_ExtendIndex(2);
    other->setResult_Extend(GameResult_Win);
    other->setResultAccount_Extend(10);
    play(other, seat);
    EXPECT_EQ(stats_->getWon_Streak(), 1);

    // A push ends both streaks.
    play(result(GameResult_Win, 10));
    EXPECT_EQ(stats_->getWon_Streak(), 2);
    play(result(GameResult_Push, 0));
    EXPECT_EQ(stats_->getWon_Streak(), 0);
    EXPECT_EQ(stats_->getToday_Won_Streak(), 0);
    EXPECT_EQ(stats_->getPushTimes(), 1);
}

TEST_F(GameStatisticsTest, StreakFiveCountsOnlyWhileTheBestStandsAtFive) {
    std::vector<int> streak5;
    for (int i = 0; i < 8; ++i) {
        play(result(GameResult_Win, 10));
        streak5.push_back(stats_->getStreak_5_Times());
    }
    EXPECT_EQ(streak5, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    stats_->setWon_StreakEver(5);
    stats_->setWon_Streak(0);
    play(result(GameResult_Win, 10));
    play(result(GameResult_Win, 10));
    EXPECT_EQ(stats_->getStreak_5_Times(), 3);
    for (int i = 0; i < 8; ++i) play(result(GameResult_Win, 10));
    EXPECT_EQ(stats_->getStreak_10_Times(), 1);
}

TEST_F(GameStatisticsTest, TotalsSaturateInsteadOfWrapping) {
    stats_->setCashResult(2147483000);
    stats_->setCashResultToday(-2147483000);
    stats_->setPlayTimes(2147483647);
    play(result(GameResult_Win, 1000));
    EXPECT_EQ(stats_->getCashResult(), 2147483647);
    EXPECT_EQ(stats_->getPlayTimes(), 2147483647);
    EXPECT_EQ(stats_->getCashResultToday(), -2147482000);
    play(result(GameResult_Lose, -2147483647 - 1));
    EXPECT_EQ(stats_->getCashResultToday(), -2147483647 - 1);
}

TEST_F(GameStatisticsTest, RecordSlotsUseTheInstalledStore) {
    struct Store : RecordStore {
        std::vector<std::string> saved;
        void saveRecord(const std::string& key, const std::string& text) override {
            saved.push_back(key + "=" + text);
        }
        eng::String* loadRecord(const std::string& key) override {
            return key == "Game_Settings" ? eng::String::create("Off") : nullptr;
        }
    } store;
    GameStatistics::setRecordStore(&store);
    GameStatistics::saveCurrentGameStatistics("Game_Result", "x");
    EXPECT_EQ(store.saved, std::vector<std::string>{"Game_Result=x"});
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_Settings")->getString(), "Off");
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_States"), nullptr);
    GameStatistics::setRecordStore(nullptr);

    GameStatistics::saveCurrentGameStatistics("Game_Result", "kept");
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_Result")->getString(), "kept");
}

// The application's launch runs the start-up settings on the loaded record.
class StartUpTest : public records_test::RecordsFixture {
protected:
    MemoryRecordStore store_;
    void SetUp() override {
        RecordsFixture::SetUp();
        GameStatistics::setRecordStore(&store_);
        eng::Dictionary* names = eng::Dictionary::create();
        names->setObject(eng::String::create("menu.ogg"), "sound_background");
        ResourceManager::defaultResourceManager()->setResourceNames(names);
    }
    void TearDown() override {
        GameStatistics::setRecordStore(nullptr);
        ResourceManager::defaultResourceManager()->setResourceNames(nullptr);
        RecordsFixture::TearDown();
    }
    bool musicStarted() const {
        for (const std::string& call : audio_.calls()) {
            if (call == "playBackgroundMusic menu.ogg loop=1") return true;
        }
        return false;
    }
};

TEST_F(StartUpTest, LaunchLoadsTheRecordAndAppliesTheSettings) {
    {
        GameStatistics* saved = new GameStatistics();
        saved->setCash(4321);
        saved->setbonusTimeStart(records_test::k2015_3_7 - 100);
        saved->setPlay_DaysStraight(1);
        store_.saveRecord("Game_Statistics", saved->toString()->getString());
        saved->release();
    }
    setDay(1);
    struct Case {
        const char* setting;  // null: no stored setting
        bool musicOn;
    } cases[] = {{nullptr, true}, {"Off", false}, {"On", true}, {"maybe", true}};
    for (const Case& c : cases) {
        if (c.setting) store_.saveRecord("Game_Settings", c.setting);
        audio_.clear();
        GameApplication app(GamePlatform{&store_, &audio_, &clock_});
        EXPECT_EQ(GameApplication::getInstance(), &app);
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        GameStatistics* stats = app.getGameStatistics();
        EXPECT_EQ(stats->getCash(), 4321);
        EXPECT_EQ(stats->getbonusTimeStart(), records_test::k2015_3_7 - 100);  // in the past: kept
        EXPECT_EQ(stats->getPlay_DaysStraight(), 2);  // the day after the last counted one
        EXPECT_EQ(app.getisMusicOn(), c.musicOn) << (c.setting ? c.setting : "none");
        EXPECT_EQ(musicStarted(), c.musicOn) << (c.setting ? c.setting : "none");
        EXPECT_EQ(app.getlastInterAdTime(), records_test::k2015_3_7 + records_test::kDay);
        EXPECT_EQ(app.getMapUnlockStep(), 1);
    }
    EXPECT_EQ(GameApplication::getInstance(), nullptr);
}

TEST_F(StartUpTest, BonusClockRestartsWhenUnsetOrInTheFuture) {
    GameApplication app(GamePlatform{&store_, &audio_, &clock_});
    for (long start : {0L, static_cast<long>(records_test::k2015_3_7 + 5)}) {
        app.getGameStatistics()->setbonusTimeStart(start);
        app.gameStatisticsSettingWhenStart();
        EXPECT_EQ(app.getGameStatistics()->getbonusTimeStart(), records_test::k2015_3_7) << start;
    }
}

TEST_F(StartUpTest, BackgroundStoresTheMusicSettingAndTheBannerState) {
    GameApplication app(GamePlatform{&store_, &audio_, &clock_});
    app.showOrCloseAdMob(true, ADMOD_POS_0);
    EXPECT_FALSE(app.getisAdMobShown());  // nothing is ever displayed
    EXPECT_EQ(app.getisShowAdMobPos(), ADMOD_POS_0);
    app.setisMusicOn(false);
    audio_.clear();
    app.applicationDidEnterBackground();
    ASSERT_NE(store_.loadRecord("Game_Settings"), nullptr);
    EXPECT_EQ(store_.loadRecord("Game_Settings")->getString(), "Off");
    EXPECT_EQ(audio_.calls(),
              (std::vector<std::string>{"pauseBackgroundMusic", "stopBackgroundMusic"}));
    app.showOrCloseAdMob(false, ADMOD_POS_5);
    app.applicationWillEnterForeground();
    EXPECT_EQ(app.getisShowAdMobPos(), ADMOD_POS_0);  // the position kept at the background
    app.setisMusicOn(true);
    app.applicationDidEnterBackground();
    ASSERT_NE(store_.loadRecord("Game_Settings"), nullptr);
    EXPECT_EQ(store_.loadRecord("Game_Settings")->getString(), "On");
}

TEST_F(StartUpTest, MapUnlockStepIsTheHighestCasino) {
    GameApplication app(GamePlatform{&store_, &audio_, &clock_});
    GameStatistics* stats = app.getGameStatistics();
    stats->setDesk_2(true);
    stats->setDesk_5(true);
    EXPECT_EQ(app.getMapUnlockStep(), 5);
    for (int desk = 1; desk <= 7; ++desk) stats->setDeskUnlocked(desk, false);
    EXPECT_EQ(app.getMapUnlockStep(), 5);  // none set: the last value stays
}

}  // namespace
