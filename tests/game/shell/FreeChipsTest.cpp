// Free chips: the hourly bonus the table grants when it opens, and the broke layer that
// counts the hour down and leads on; on a settable clock and the real asset pack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BJKBrokeLayer.h"
#include "ChipsTestSupport.h"
#include "Config.h"
#include "HostReports.h"
#include "SceneFlow.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace {

const int64_t kNow = 1700000000;
const int64_t kHour = 3600;

bool playedCashWin(const TestApplication& app) {
    for (const std::string& call : app.audio.calls()) {
        if (call.find("cash_win") != std::string::npos) return true;
    }
    return false;
}

TEST(FreeChips, TheTableGrantsWholeHoursWithinItsCaps) {
    struct Case {
        const char* name;
        int64_t elapsed;  // since the bonus hour started; negative: it starts in the future
        int stacks;       // the value of the chips off the bet
        std::vector<int> bet;
        int grant;
        bool restarts;
    };
    const Case cases[] = {
        {"one second short of the hour", kHour - 1, 0, {}, 0, false},
        {"the hour", kHour, 0, {}, 100, true},
        {"seven hours: 500 at most", 7 * kHour, 0, {}, 500, true},
        {"two hours, 950 held and 30 bet: up to 1000", 2 * kHour, 950, {25, 5}, 20, true},
        {"two hours, 920 held and 30 bet: counted once", 2 * kHour, 920, {25, 5}, 50, true},
        {"600 held and 300 bet: the hour's 100", kHour, 600, {100, 100, 100}, 100, true},
        {"970 held and 30 bet: nothing, the hour restarts", kHour, 970, {25, 5}, 0, true},
        {"1000 held: nothing, the hour restarts", kHour, 1000, {}, 0, true},
        {"a start 10000 s ahead (the clock set back)", -10000, 0, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(kNow);
        TableScreens& t = game.openTable();
        BJKGamePlayer* user = t.user();
        for (int value : c.bet) {
            user->getchips_UserCashDownList()->addObject(user->createChip(value, {400, 200}));
        }
        GameStatistics* statistics = game.statistics();
        // The table's cash is the value of every chip of the user, as it counts it on opening.
        int betTotal = 0;
        for (int value : c.bet) betTotal += value;
        const int cash = c.stacks + betTotal;
        statistics->setCash(cash);
        statistics->setChipsBonusAmount(0);
        statistics->setbonusTimeStart(kNow - c.elapsed);
        const int chipsBefore = userChipTotal(user);
        game.app().audio.clear();

        t.table()->awardChips();

        EXPECT_EQ(statistics->getChipsBonusAmount(), c.grant);
        EXPECT_EQ(statistics->getCash(), cash + c.grant);
        EXPECT_EQ(userChipTotal(user) - chipsBefore, c.grant);
        EXPECT_EQ(statistics->getbonusTimeStart(), c.restarts ? kNow : kNow - c.elapsed);
        EXPECT_EQ(playedCashWin(game.app()), c.grant > 0);
        auto* label = dynamic_cast<eng::LabelBMFont*>(t.table()->getbonusAnimation());
        ASSERT_EQ(label != nullptr, c.grant > 0);
        if (label) {
            EXPECT_EQ(label->getString(), "FREE CHIPS + " + std::to_string(c.grant));
        }
    }
}

TEST(FreeChips, TheBonusFloatsUpAndGoes) {
    GameProcess game(kNow);
    game.statistics()->setbonusTimeStart(kNow - 2 * kHour);
    TableScreens& t = game.openTable();
    // The fresh table's 500 starting chips and two hours of bonus.
    EXPECT_EQ(userChipTotal(t.user()), 700);
    eng::Node* bonus = t.table()->getbonusAnimation();
    ASSERT_NE(bonus, nullptr);
    const float startY = bonus->getPosition().y;
    // It never covers the cash figure it adds to.
    eng::LabelBMFont* cash = t.table()->getcashLabel();
    const eng::Rect box = cash->boundingBox();
    const eng::Point low = cash->getParent()->convertToWorldSpace(box.origin);
    const eng::Point high = cash->getParent()->convertToWorldSpace(
        box.origin + eng::Point(box.size.width, box.size.height));
    const eng::Rect cashOnScreen(low.x, low.y, high.x - low.x, high.y - low.y);
    // At the top of its rise, 0.8 s in.
    for (int i = 0; i < 48; ++i) {
        EXPECT_FALSE(bonus->boundingBox().intersectsRect(cashOnScreen)) << "frame " << i;
        t.frame();
    }
    EXPECT_GT(bonus->getPosition().y, startY);
    EXPECT_GT(bonus->getScaleX(), 1.0f);
    // Grown, the caption still ends inside the screen.
    const eng::Rect grown = bonus->boundingBox();
    EXPECT_LE(grown.origin.x + grown.size.width, 800);
    t.screenshot("table-bonus-float");
    EXPECT_TRUE(t.runUntil([&] { return t.table()->getbonusAnimation() == nullptr; }, 90));
}

TEST(FreeChips, TrainingLeavesTheBonusAndBoughtChipsForNormalPlay) {
    GameProcess game(kNow);
    GameStatistics* statistics = game.statistics();
    statistics->setbonusTimeStart(kNow - 2 * kHour);
    statistics->setChipsBuyNow(300);
    TableScreens& training = game.openTable(GAME_MODE_TRAINING);
    EXPECT_EQ(userChipTotal(training.user()), 5);
    EXPECT_EQ(training.table()->getbonusAnimation(), nullptr);
    EXPECT_EQ(statistics->getbonusTimeStart(), kNow - 2 * kHour);
    EXPECT_EQ(statistics->getChipsBuyNow(), 300);

    TableScreens& normal = game.openTable();
    EXPECT_EQ(userChipTotal(normal.user()), 500 + 200 + 300);
    EXPECT_EQ(statistics->getChipsBuyNow(), 0);
}

// The broke layer over a running application, read from the real layout.
BJKBrokeLayer* openBrokeLayer(GameProcess& game) {
    game.openTable();
    sceneFlow::showBrokeLayer();
    return ShellScreens::find<BJKBrokeLayer>();
}

TEST(BrokeLayer, TheCountdownShowsTheTimeLeft) {
    struct Case {
        const char* name;
        int64_t elapsed;
        const char* label;
    };
    const Case cases[] = {
        {"125 s left", kHour - 125, "100 FREE CHIPS IN 02:05"},
        {"one second left", kHour - 1, "100 FREE CHIPS IN 00:01"},
        {"the hour just started", 0, "100 FREE CHIPS IN 60:00"},
        // A clock set back leaves the start in the future: the hour starts again now.
        {"a start 10000 s ahead", -10000, "100 FREE CHIPS IN 60:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(kNow);
        BJKBrokeLayer* layer = openBrokeLayer(game);
        ASSERT_NE(layer, nullptr);
        game.statistics()->setbonusTimeStart(kNow - c.elapsed);
        game.frame();
        ASSERT_EQ(ShellScreens::find<BJKBrokeLayer>(), layer);
        EXPECT_EQ(layer->gettimeLabel()->getString(), c.label);
        EXPECT_EQ(game.statistics()->getbonusTimeStart(), kNow - std::max<int64_t>(c.elapsed, 0));
    }
}

TEST(BrokeLayer, WhenTheHourIsUpANewTableGrantsItsChips) {
    GameProcess game(kNow);
    TableScreens& t = game.openTable();
    GameStatistics* statistics = game.statistics();
    // The player loses every chip: the table halts, saves and shows the broke layer.
    takeAllCash(t.user());
    statistics->setCash(0);
    ASSERT_TRUE(t.runUntil([] { return ShellScreens::find<BJKBrokeLayer>() != nullptr; }, 5));
    EXPECT_TRUE(statistics->getIsBroke());
    const int64_t start = statistics->getbonusTimeStart();

    game.app().clock->set({start + kHour - 1, 0});
    game.frame();
    ASSERT_NE(ShellScreens::find<BJKBrokeLayer>(), nullptr);
    EXPECT_EQ(ShellScreens::find<BJKBrokeLayer>()->gettimeLabel()->getString(),
              "100 FREE CHIPS IN 00:01");
    EXPECT_EQ(statistics->getChipsBonusAmount(), 0);

    game.app().clock->set({start + kHour, 0});
    game.frame();
    auto* table = ShellScreens::find<BJKGamePlayScene>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isNormalPlay());
    EXPECT_EQ(userChipTotal(table->getgamePlayer_User()), 100);
    EXPECT_EQ(statistics->getCash(), 100);
    EXPECT_EQ(statistics->getChipsBonusAmount(), 100);
    EXPECT_FALSE(statistics->getIsBroke());
    EXPECT_EQ(statistics->getbonusTimeStart(), start + kHour);
    EXPECT_NE(table->getbonusAnimation(), nullptr);
}

TEST(BrokeLayer, ShowsTheGiftBadgeWithTheCount) {
    struct Case {
        int gifts;
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{-2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.gifts);
        GameProcess game(kNow);
        BJKBrokeLayer* layer = openBrokeLayer(game);
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->getgiftSprite()->isVisible());
        hostReports::wapGoodsItemNumber(c.gifts);
        game.frame();
        EXPECT_EQ(layer->getgiftSprite()->isVisible(), c.shown);
        EXPECT_EQ(layer->getgiftLabel()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(layer->getgiftLabel()->getString(), std::to_string(c.gifts));
            game.statistics()->setbonusTimeStart(kNow - 754);
            game.frame();
            game.screens().screenshot("broke-layer");
        }
    }
}

// What is on the screen: "broke layer", "home menu", "training table", "table" or "".
std::string screenUp() {
    if (ShellScreens::find<BJKBrokeLayer>()) return "broke layer";
    if (ShellScreens::home()) return "home menu";
    if (BJKGamePlayScene* table = ShellScreens::table()) {
        return table->isNormalPlay() ? "table" : "training table";
    }
    return "";
}

TEST(BrokeLayer, ButtonsAndTheBackKey) {
    struct Case {
        const char* name;
        std::function<void(BJKBrokeLayer*)> press;
        const char* hostCall;  // the request that reaches the host, if any
        const char* screen;    // what is up after the press
    };
    const std::string moreGames = "setRecommend " + BJKBrokeLayer::moreGamesAddress();
    const Case cases[] = {
        {"buy chips", [](BJKBrokeLayer* l) { l->buyChipsPress(nullptr); }, "buyChips",
         "broke layer"},
        {"more games", [](BJKBrokeLayer* l) { l->moreGamePress(nullptr); }, moreGames.c_str(),
         "broke layer"},
        {"shopping cart", [](BJKBrokeLayer* l) { l->shoppingCarPress(nullptr); }, "startCoinCarAct",
         "broke layer"},
        {"training", [](BJKBrokeLayer* l) { l->trainingPress(nullptr); }, nullptr,
         "training table"},
        {"back", [](BJKBrokeLayer* l) { l->backPress(nullptr); }, nullptr, "home menu"},
        {"back key",
         [](BJKBrokeLayer*) { eng::Director::getInstance()->getTouchDispatcher()->backKey(); },
         nullptr, "home menu"},
    };
    EXPECT_EQ(BJKBrokeLayer::moreGamesAddress().rfind("/moregames/index.html"),
              BJKBrokeLayer::moreGamesAddress().size() - 21);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(kNow);
        BJKBrokeLayer* layer = openBrokeLayer(game);
        ASSERT_NE(layer, nullptr);
        game.frame();
        game.app().host.clearCalls();
        c.press(layer);
        if (c.hostCall) {
            EXPECT_EQ(game.app().host.calls(), std::vector<std::string>{c.hostCall});
        }
        EXPECT_EQ(screenUp(), c.screen);
    }
}

TEST(FreeChips, TheHomeMenuRemindsAtMostEveryTenMinutesWhileUnder1000) {
    struct Case {
        const char* name;
        int64_t elapsed;
        int64_t sinceReminder;  // 0: never reminded
        const char* bet;        // the stored chips on the bet; null: none
        int cash;
        bool reminds;
    };
    const Case cases[] = {
        {"under the hour", kHour - 1, 0, nullptr, 0, false},
        {"the hour, never reminded", kHour, 0, nullptr, 0, true},
        {"reminded 600 s ago", kHour, 600, nullptr, 0, false},
        {"reminded 601 s ago", kHour, 601, nullptr, 0, true},
        {"999 held with the bet", kHour, 0, "49", 950, true},
        {"1000 held with the bet", kHour, 0, "50", 950, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(kNow);
        game.openTable();
        GameStatistics* statistics = game.statistics();
        statistics->setbonusTimeStart(kNow - c.elapsed);
        statistics->setCash(c.cash);
        if (c.bet) GameStatistics::saveCurrentGameStatistics("BetChips", c.bet);
        const int64_t before = c.sinceReminder ? kNow - c.sinceReminder : 0;
        game.app().setlastBonusAlertTime(before);
        sceneFlow::showHomeMenu();
        ASSERT_NE(ShellScreens::home(), nullptr);
        EXPECT_EQ(game.app().getlastBonusAlertTime(), c.reminds ? kNow : before);
    }
}

}  // namespace
