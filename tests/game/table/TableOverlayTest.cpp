#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TableHarness.h"
#include "TableScreens.h"
#include "engine/Clock.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/PreferenceStore.h"
#include "engine/Sprite.h"

namespace {

Config* config() {
    return tableServices::config();
}

eng::Node* childNamed(eng::Node* parent, const std::string& name) {
    for (eng::Node* child : parent->getChildren()) {
        if (child->getName() == name) return child;
    }
    return nullptr;
}

// Pixels of the image's rectangle (x, y from the top left) that pass the test.
template <typename Test>
int countPixels(const eng::Image& image, int x0, int y0, int w, int h, Test test) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) n += test(image.getPixel(x, y));
    }
    return n;
}

eng::SpriteFrame* frameNamed(const std::string& name) {
    return eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

TEST(TableOverlay, BadgeKeysByResultCode) {
    struct Case {
        int code;
        bool small;
        const char* key;
    };
    const Case cases[] = {
        {1, false, "brand_big_win_normal"},
        {1, true, "brand_small_win_normal"},
        {2, false, "brand_big_lose_normal"},
        {3, true, "brand_small_push_normal"},
        {4, false, "brand_big_blackjack_normal"},
        {4, true, "brand_small_blackjack_normal"},
        {5, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BJKGamePlayScene::gatHandIconKey(c.code, c.small), c.key) << c.code;
    std::vector<std::string> logs;
    eng::LogSink previous = eng::setLogSink([&](const std::string& l) { logs.push_back(l); });
    EXPECT_EQ(BJKGamePlayScene::gatHandIconKey(0, false), "");
    eng::setLogSink(previous);
    EXPECT_EQ(logs, std::vector<std::string>{"get icon error!!"});
}

TEST(TableOverlay, TodayTotalSizeByDigits) {
    const std::pair<int, float> cases[] = {{0, 105},     {99, 105},   {100, 82},   {999, 82},
                                           {1000, 75},   {9999, 75},  {10000, 60}, {99999, 60},
                                           {100000, 52}, {999999, 52}};
    for (const auto& [total, size] : cases)
        EXPECT_EQ(BJKGamePlayScene::todayTotalFontSize(total), size) << total;
}

TEST(TableOverlay, TwoResultsAreConfirmedByOneClose) {
    TableHarness h;
    ASSERT_TRUE(h.waitForBetting());
    BJKGamePlayer* user = h.user();
    user->setisResultConfirmPop(true);
    user->setisResultConfirmPop_Extend(true);
    h.table()->addGameResultLayer();
    ASSERT_TRUE(h.table()->getisResultLayerShown());
    h.tap(eng::Point(400, 240));
    EXPECT_FALSE(h.table()->getisResultLayerShown());
    EXPECT_TRUE(user->getisResultConfirm());
    EXPECT_TRUE(user->getisResultConfirm_Extend());
    EXPECT_FALSE(user->getisResultConfirmPop());
    EXPECT_FALSE(user->getisResultConfirmPop_Extend());
    EXPECT_TRUE(h.table()->getisResultLayerAllowed());
    EXPECT_EQ(h.table()->getresultLayerDelay(), BJKGamePlayScene::resultLayerFrames());
}

// The configured 25 frames and a second in which the settled table stays in sight.
TEST(TableOverlay, OpensEightyFiveFramesAfterTheResultIsShown) {
    TableHarness h;
    h.stackShoe({10, 7, 9, 10});
    ASSERT_TRUE(h.betAndDeal({1}));
    ASSERT_TRUE(h.stand());
    BJKGamePlayScene* table = h.table();
    ASSERT_TRUE(h.runUntil([&] {
        return h.user()->getisResultConfirmPop() && h.user()->isSteady() && h.dealer()->isSteady();
    }));
    // The frame that showed the result counted the first of the 85.
    EXPECT_EQ(table->getresultLayerDelay(), 84);
    int frames = 1;
    while (!table->getisResultLayerShown() && frames < 200) {
        h.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 85);
    // Above every other child of the table.
    eng::Layer* layer = table->getresultLayer();
    ASSERT_NE(layer, nullptr);
    for (eng::Node* child : table->getChildren()) {
        if (child != layer) {
            EXPECT_GE(layer->getZOrder(), child->getZOrder() + 3);
        }
    }
}

// Today's total, its size and sign, the hand's badge and the history, on the real pictures.
TEST(TableOverlayScreens, TodayTotalIsClampedAndSigned) {
    struct Case {
        int today, insurance, main, split;
        const char* shown;
        float size;
        const char* sign;
    };
    const Case cases[] = {
        {999990, 0, 20, 0, "999999", 52, "win-losepage_symbol_p_normal"},
        {-40, 0, -10, 0, "50", 105, "win-losepage_symbol_m_normal"},
        {-2000000000, -1000, -2000000000, -5, "999999", 52, "win-losepage_symbol_m_normal"},
        {-5, 0, 5, 0, "0", 105, nullptr},
        {1200, 10, 25, 25, "1260", 75, "win-losepage_symbol_p_normal"},
    };
    TableScreens t;
    BJKGamePlayScene* table = t.table();
    for (const Case& c : cases) {
        table->getgameStatistics()->setCashResultToday(c.today);
        GameResult* result = table->getgameResult();
        result->setResultAccount_Insurance(c.insurance);
        result->setResultAccount(c.main);
        result->setResultAccount_Extend(c.split);
        result->setResult(c.main >= 0 ? GameResult_Win : GameResult_Lose);
        t.user()->setisResultConfirmPop(true);
        table->addGameResultLayer();
        eng::Layer* layer = table->getresultLayer();
        ASSERT_NE(layer, nullptr);
        auto* label = dynamic_cast<eng::LabelTTF*>(childNamed(layer, "todayTotal"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown) << c.today;
        EXPECT_EQ(label->getFontSize(), c.size) << c.today;
        EXPECT_EQ(label->getFontName(), "Arial-ItalicMT");
        auto* sign = dynamic_cast<eng::Sprite*>(childNamed(layer, "todaySign"));
        if (c.sign) {
            ASSERT_NE(sign, nullptr) << c.today;
            EXPECT_TRUE(sign->isFrameDisplayed(frameNamed(c.sign))) << c.today;
        } else {
            EXPECT_EQ(sign, nullptr);
        }
        table->existPress(nullptr);
        t.frame();
    }
}

// An insured hand against a dealer's blackjack, played by touches: the settled table stays
// in sight until the overlay opens, which captions the day's total and lists the insurance.
TEST(TableOverlayScreens, InsuredHandListsTheInsuranceAndCaptionsTheTotal) {
    TableScreens t;
    BJKGamePlayScene* table = t.table();
    BJKGamePlayer* user = t.user();
    table->getgameStatistics()->setCashResultToday(0);
    t.stackShoe({10, 9, 1, 13});
    ASSERT_TRUE(t.betAndDeal(10));
    ASSERT_TRUE(t.runUntil([&] { return user->getisInsuranceEnable() && user->isSteady(); }));
    t.tap(user->getinsurance_Position());
    ASSERT_TRUE(t.runUntil([&] { return user->getisResultConfirmPop() && user->isSteady(); }));
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_FALSE(table->getisResultLayerShown()) << frame;
        t.frame();
    }
    ASSERT_TRUE(t.runUntil([&] { return table->getisResultLayerShown(); }));
    t.frame();
    t.screenshot("result-insurance-today");
    eng::Layer* layer = table->getresultLayer();
    auto* caption = dynamic_cast<eng::LabelTTF*>(childNamed(layer, "todayCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "TODAY");
    auto* insurance = dynamic_cast<eng::LabelBMFont*>(childNamed(layer, "insuranceLine"));
    ASSERT_NE(insurance, nullptr);
    // Half the bet bought the insurance, which pays two to one.
    EXPECT_EQ(insurance->getString(), "INSURANCE + 10");
}

// A stacked hand seen at three moments: betting, the user's turn and the result overlay with
// a history of earlier hands.
TEST(TableOverlayScreens, AStackedHandFromBetToResult) {
    TableScreens t;
    BJKGamePlayScene* table = t.table();
    table->getgameStatistics()->setCashResultToday(0);
    const std::pair<BlackJackGameResult, int> earlier[] = {{GameResult_Lose, -10},
                                                           {GameResult_Push, 0},
                                                           {GameResult_BlackJack, 15},
                                                           {GameResult_Win, 5},
                                                           {GameResult_Lose, -25}};
    for (const auto& [code, amount] : earlier) {
        GameResultHistory* entry = GameResultHistory::create();
        entry->setResult(code);
        entry->setResultAccount(amount);
        table->getresult_History()->addObject(entry);
    }
    // The dealer's 16 draws a 2: nobody busts.
    t.stackShoe({10, 10, 9, 7, 2});
    ASSERT_TRUE(t.betAndDeal(5));
    ASSERT_TRUE(t.runUntil([&] {
        return t.user()->getisStandEnable() && t.user()->isSteady() &&
               t.table()->getgamePlayer_Dealer()->getpokerCardList_Deal()->count() == 2 &&
               t.table()->getgamePlayer_Dealer()->isSteady();
    }));
    eng::Image turn = t.screenshot("hand-users-turn");
    // The red 5 chip sits on the bet spot.
    const eng::Point spot = tableServices::itemPosition("chips_UserCashDownList_Position");
    EXPECT_GT(countPixels(turn, static_cast<int>(spot.x) - 45, 480 - static_cast<int>(spot.y) - 45,
                          90, 80, [](eng::Color4B c) { return c.r > 150 && c.g < 80 && c.b < 80; }),
              500);

    ASSERT_TRUE(t.stand());
    ASSERT_TRUE(t.runUntil([&] { return table->getisResultLayerShown(); }));
    t.frame();
    eng::Image result = t.screenshot("hand-result-overlay");
    eng::Layer* layer = table->getresultLayer();
    ASSERT_NE(layer, nullptr);
    // Background, today's total, its caption, unit and sign, badge, amount, four history
    // entries of two nodes each, and the menu; no insurance was taken.
    EXPECT_EQ(layer->getChildrenCount(), 1u + 4 + 2 + 8 + 1);
    EXPECT_EQ(childNamed(layer, "insuranceLine"), nullptr);
    // The panel covers the felt: dark blue-grey, not green.
    const eng::Color4B panel = result.getPixel(400, 150);
    EXPECT_LT(panel.g, 90);
    EXPECT_GE(panel.b, panel.g);
    // The win badge is gold at its place.
    const eng::Point badge = tableServices::itemPosition("win_today_result_icon");
    EXPECT_GT(
        countPixels(result, static_cast<int>(badge.x) - 60, 480 - static_cast<int>(badge.y) - 25,
                    120, 50, [](eng::Color4B c) { return c.r > 180 && c.g > 120 && c.b < 90; }),
        500);

    // The close button.
    t.tap(tableServices::itemPosition("win_losepage_btn_off"));
    EXPECT_FALSE(table->getisResultLayerShown());
    EXPECT_TRUE(t.runUntil([&] { return table->getresult_History()->count() == 5u + 1; }));
}

// The advertisement budget counts result overlays through the preference store.
class TableOverlayAdverts : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/table-adverts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        eng::PreferenceStore::resetForTests();
        eng::PreferenceStore::getInstance()->setDirectory(dir_);
        eng::Clock::setShared(&clock_);
    }
    void TearDown() override {
        eng::Clock::setShared(nullptr);
        eng::PreferenceStore::resetForTests();
        std::remove((dir_ + "/" + eng::PreferenceStore::kFileName).c_str());
        rmdir(dir_.c_str());
    }
    // Opens and closes one result overlay.
    static void showResult(TableHarness& h) {
        h.user()->setisResultConfirmPop(true);
        h.table()->addGameResultLayer();
        h.table()->existPress(nullptr);
        h.frame();
    }
    // A restart: the store reads its file again.
    void restartStore() {
        eng::PreferenceStore::resetForTests();
        eng::PreferenceStore::getInstance()->setDirectory(dir_);
    }

    std::string dir_;
    eng::SettableClock clock_{{1425729600, 0}};
};

TEST_F(TableOverlayAdverts, EveryThirdOverlayAsksForOneAndTheCountSurvivesARestart) {
    {
        TableHarness h;
        ASSERT_TRUE(h.waitForBetting());
        h.table()->setAdsNumInPlayScene(3);
        showResult(h);
        showResult(h);
        EXPECT_EQ(h.table()->getresultLayerShowNum(), 2);
        EXPECT_EQ(h.table()->getAdsNumInPlayScene(), 3);
    }
    restartStore();
    EXPECT_EQ(eng::PreferenceStore::getInstance()->getIntegerForKey("RESULTLAYSHOWNUM"), 2);
    TableHarness h;
    ASSERT_TRUE(h.waitForBetting());
    EXPECT_EQ(h.table()->getresultLayerShowNum(), 2);
    h.table()->setAdsNumInPlayScene(3);
    h.table()->setlastInterAdTime(static_cast<int>(clock_.now().seconds) - 100);
    showResult(h);
    EXPECT_EQ(h.table()->getresultLayerShowNum(), 0);
    EXPECT_EQ(h.table()->getAdsNumInPlayScene(), 0);
    EXPECT_EQ(h.table()->getlastInterAdTime(), clock_.now().seconds);
    restartStore();
    EXPECT_EQ(eng::PreferenceStore::getInstance()->getIntegerForKey("RESULTLAYSHOWNUM"), 0);

    // With the day's budget spent, nothing more is counted.
    showResult(h);
    EXPECT_EQ(h.table()->getresultLayerShowNum(), 0);
}

TEST_F(TableOverlayAdverts, FiveMinutesAfterTheLastOneTheNextOverlayAsksForOne) {
    TableHarness h;
    ASSERT_TRUE(h.waitForBetting());
    h.table()->setAdsNumInPlayScene(5);
    const int start = static_cast<int>(clock_.now().seconds);
    h.table()->setlastInterAdTime(start);
    clock_.advanceMicroseconds(300 * 1000000LL);
    showResult(h);
    EXPECT_EQ(h.table()->getlastInterAdTime(), start);
    EXPECT_EQ(h.table()->getAdsNumInPlayScene(), 5);
    clock_.advanceMicroseconds(1000000LL);
    showResult(h);
    EXPECT_EQ(h.table()->getlastInterAdTime(), start + 301);
    EXPECT_EQ(h.table()->getAdsNumInPlayScene(), 0);
}

TEST(TableOverlay, WinShineStaysTwoSeconds) {
    TableHarness h;
    BJKGamePlayScene* table = h.table();
    table->showWinShineLayer(WIN_SHINE_BlackJack_1);
    ASSERT_NE(table->getwinShineLayer(), nullptr);
    EXPECT_TRUE(table->getisAchievementLayerPop());
    EXPECT_TRUE(table->getbackItem()->isEnabled());  // it only announces
    for (int i = 0; i < 115; ++i) h.frame();
    EXPECT_NE(table->getwinShineLayer(), nullptr);
    for (int i = 0; i < 10; ++i) h.frame();
    EXPECT_EQ(table->getwinShineLayer(), nullptr);
    EXPECT_FALSE(table->getisAchievementLayerPop());
    EXPECT_TRUE(table->getbackItem()->isEnabled());
}

// The win shine on the real pictures: the badge popup covers the middle of the table.
TEST(TableOverlayScreens, WinShineShowsItsBadge) {
    TableScreens t;
    t.table()->showWinShineLayer(WIN_SHINE_BlackJack_1);
    for (int i = 0; i < 40; ++i) t.frame();
    ASSERT_NE(t.table()->getwinShineLayer(), nullptr);
    const eng::Image before = t.render();
    t.screenshot("win-shine");
    for (int i = 0; i < 100; ++i) t.frame();
    ASSERT_EQ(t.table()->getwinShineLayer(), nullptr);
    const eng::Image after = t.render();
    int changed = 0;
    for (int y = 140; y < 340; y += 10) {
        for (int x = 250; x < 550; x += 10)
            changed += !(before.getPixel(x, y) == after.getPixel(x, y));
    }
    EXPECT_GT(changed, 200);  // of 600 samples
}

// The reshuffle on the real pictures: the shoe is hidden, the shuffle sound starts after
// 0.3 s, the card flies out, riffles and comes back; about twelve seconds in all.
TEST(TableOverlayScreens, ReshuffleRunsItsWholeSequence) {
    TableScreens t;
    BJKGamePlayScene* table = t.table();
    eng::RecordingAudioEngine audio;
    eng::AudioEngine::setShared(&audio);
    config()->setRecycleCardsCountLeft(0);
    table->shuffleCardAnimateLayer();
    EXPECT_TRUE(table->getisShowLayer());
    EXPECT_FALSE(table->getshoeSprite()->isVisible());
    EXPECT_FALSE(table->getbackItem()->isEnabled());
    ASSERT_NE(table->getshuffleLayer(), nullptr);
    EXPECT_EQ(table->getshuffleLayer()->getZOrder(), config()->getlayerAddedZorder());

    auto shuffleSounds = [&] {
        int n = 0;
        for (const std::string& call : audio.calls())
            n += call.rfind("playBackgroundMusic", 0) == 0 &&
                 call.find("huffle") != std::string::npos;
        return n;
    };
    for (int i = 0; i < 17; ++i) t.frame();
    EXPECT_EQ(shuffleSounds(), 0);
    for (int i = 0; i < 3; ++i) t.frame();
    EXPECT_EQ(shuffleSounds(), 1);

    // In the middle of the riffle the static card is gone and the moving card is full size.
    for (int i = 0; i < 300; ++i) t.frame();
    EXPECT_EQ(table->getshuffleStaticCard(), nullptr);
    ASSERT_NE(table->getshuffleMovingCard(), nullptr);
    EXPECT_FLOAT_EQ(table->getshuffleMovingCard()->getScale(), 1.0f);
    auto* caption =
        dynamic_cast<eng::LabelTTF*>(childNamed(table->getshuffleLayer(), "shufflingCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "SHUFFLING");
    t.screenshot("reshuffle");

    int frames = 320;
    while (table->getshuffleLayer() && frames < 1000) {
        t.frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 11.85 * 60, 15);
    EXPECT_FALSE(table->getisShowLayer());
    EXPECT_TRUE(table->getshoeSprite()->isVisible());
    EXPECT_TRUE(table->getbackItem()->isEnabled());
    for (eng::Ref* gauge : *table->getcardGauge_Arr())
        EXPECT_TRUE(static_cast<eng::Node*>(gauge)->isVisible());
    EXPECT_GE(config()->getRecycleCardsCountLeft(), 90);
    EXPECT_LT(config()->getRecycleCardsCountLeft(), 120);
    eng::AudioEngine::setShared(nullptr);
}

// Hands that end in plain words, played by touches on the real pictures: a bust says its
// total, a split panel names its hand and a blackjack is the biggest word on its panel.
TEST(TableOverlayScreens, EachPanelSaysHowTheHandEnded) {
    struct Case {
        const char* name;
        std::vector<int> shoe;  // the user's two, the dealer's two, then the cards drawn
        const char* moves;      // 'h' hit, 's' stand, 'p' split, 'c' close a panel, in order
        const char* handName;   // nullptr: no split
        const char* bust;       // nullptr: nobody busted
        BlackJackGameResult code;
    };
    const Case cases[] = {
        {"result-player-bust", {10, 6, 9, 7, 8}, "h", nullptr, "BUST 24", GameResult_Lose},
        {"result-dealer-bust", {10, 9, 10, 6, 10}, "s", nullptr, "DEALER BUSTS 26", GameResult_Win},
        // 8 and 8 split: the first hand draws 10 and 9 (bust 27), the second 3 and stands on
        // 11; the dealer's 16 draws a 10.
        {"result-split-hand1",
         {8, 8, 10, 6, 10, 9, 3, 10},
         "ph",
         "HAND 1",
         "BUST 27",
         GameResult_Lose},
        {"result-split-hand2",
         {8, 8, 10, 6, 10, 9, 3, 10},
         "phcs",
         "HAND 2",
         "DEALER BUSTS 26",
         GameResult_Win},
        {"result-blackjack", {1, 13, 9, 7}, "", nullptr, nullptr, GameResult_BlackJack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableScreens t;
        BJKGamePlayScene* table = t.table();
        BJKGamePlayer* user = t.user();
        t.stackShoe(c.shoe);
        ASSERT_TRUE(t.betAndDeal(5));
        for (const char* move = c.moves; *move; ++move) {
            if (*move == 's') {
                ASSERT_TRUE(t.stand());
                continue;
            }
            if (*move == 'c') {
                ASSERT_TRUE(t.runUntil([&] { return table->getisResultLayerShown(); }));
                t.tap(probes::kOverlayTap);
                continue;
            }
            const std::size_t cards = user->currentCardListArray()->count();
            const bool split = *move == 'p';
            ASSERT_TRUE(t.runUntil([&] {
                return (split ? user->getisSplitEnable() : user->getisHitEnable()) &&
                       user->isSteady();
            }));
            t.tap(split ? user->getsplit_Position() : probes::hitPoint(table));
            if (!split) {
                ASSERT_TRUE(t.runUntil([&] {
                    return user->getpokerCardList_Deal()->count() > cards || user->getisBust();
                }));
            }
        }
        // The settled table, in sight before the panel covers it.
        ASSERT_TRUE(t.runUntil([&] {
            return (user->getisResultConfirmPop() || user->getisResultConfirmPop_Extend()) &&
                   user->isSteady() && table->getgamePlayer_Dealer()->isSteady();
        }));
        t.frame();
        t.screenshot(std::string(c.name) + "-table");
        ASSERT_TRUE(t.runUntil([&] { return table->getisResultLayerShown(); }));
        t.frame();
        t.screenshot(c.name);
        eng::Layer* layer = table->getresultLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(user->getisResultConfirmPop() ? table->getgameResult()->getResult()
                                                : table->getgameResult()->getResult_Extend(),
                  c.code);
        auto* hand = dynamic_cast<eng::LabelTTF*>(childNamed(layer, "handName"));
        auto* bust = dynamic_cast<eng::LabelTTF*>(childNamed(layer, "bustWords"));
        if (c.handName) {
            ASSERT_NE(hand, nullptr);
            EXPECT_EQ(hand->getString(), c.handName);
        } else {
            EXPECT_EQ(hand, nullptr);
        }
        if (c.bust) {
            ASSERT_NE(bust, nullptr);
            EXPECT_EQ(bust->getString(), c.bust);
        } else {
            EXPECT_EQ(bust, nullptr);
        }
    }
}

}  // namespace
