// Chip purchases reported by the host: the credit, the save, the casinos opened, the screens
// that react, and bought chips that reach the table exactly once wherever the process ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BJKBrokeLayer.h"
#include "BJKPokerCard.h"
#include "ChipsTestSupport.h"
#include "SceneFlow.h"

namespace {

const int64_t kNow = 1700000000;

TEST(Purchase, CreditsSavesWithTheCasinosItOpensAndFlagsTheScreens) {
    struct Case {
        const char* name;
        int held;
        int chips;
        int cash, waiting, best, highestCasino;
    };
    const Case cases[] = {
        {"2000 with 150 held", 150, 2000, 2150, 2000, 2150, 2},
        {"a negative count counts as none", 150, -40, 150, 0, 500, 1},
        {"past Mandalay Bay at once", 100, 30000, 30100, 30000, 30100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(kNow);
        game.statistics()->setCash(c.held);
        game.app().nativePaySuccess(c.chips, "order-7", "goods-2");
        EXPECT_EQ(game.app().getisChipsUpdated(), 1);
        // Ended at once: the saved record holds everything the purchase changed.
        game.kill();
        GameStatistics* saved = game.statistics();
        EXPECT_EQ(saved->getCash(), c.cash);
        EXPECT_EQ(saved->getChipsBuyNow(), c.waiting);
        EXPECT_EQ(saved->getBestCash(), c.best);
        for (int casino = 1; casino <= 7; ++casino) {
            EXPECT_EQ(saved->isDeskUnlocked(casino), casino <= c.highestCasino) << casino;
        }
    }
}

TEST(Purchase, TwoPurchasesBeforeTheTableOpensArriveTogether) {
    GameProcess game(kNow);
    game.openTable().table()->backPress(nullptr);
    game.app().nativePaySuccess(500, "order-1", "goods-1");
    game.app().nativePaySuccess(2000, "order-2", "goods-2");
    EXPECT_EQ(game.statistics()->getChipsBuyNow(), 2500);
    sceneFlow::showTable(GAME_MODE_NORMAL);
    game.frame();
    auto* table = ShellScreens::find<BJKGamePlayScene>();
    ASSERT_NE(table, nullptr) << "the table stays with the chips it has just credited";
    EXPECT_EQ(userChipTotal(table->getgamePlayer_User()), 3000);
    EXPECT_EQ(game.statistics()->getChipsBuyNow(), 0);
    EXPECT_EQ(game.app().getisChipsUpdated(), 0);
}

// The cards of the user's main hand, as rank numbers.
std::vector<int> mainHand(BJKGamePlayScene* table) {
    std::vector<int> ranks;
    for (eng::Ref* r : *table->getgamePlayer_User()->getpokerCardList_Deal()) {
        ranks.push_back(static_cast<BJKPokerCard*>(r)->getcardValue());
    }
    return ranks;
}

// Bought at the table, in the middle of a hand or between hands: the player stays, the chips
// fly onto the stacks at once and the hand goes on with its bet.
TEST(Purchase, ChipsBoughtAtTheTableLandOnItsStacksAndTheHandGoesOn) {
    for (bool midHand : {true, false}) {
        SCOPED_TRACE(midHand ? "during a hand" : "between hands");
        GameProcess game(kNow);
        TableScreens& t = game.openTable();
        BJKGamePlayer* user = t.user();
        if (midHand) {
            t.stackShoe({10, 9, 10, 7});
            ASSERT_TRUE(t.betAndDeal(5));
            ASSERT_TRUE(t.runUntil([&] { return user->getisStandEnable() && user->isSteady(); }));
        }
        const std::vector<int> hand = mainHand(t.table());

        game.app().nativePaySuccess(1000, "order-1", "goods-1");
        game.frame();
        ASSERT_EQ(ShellScreens::find<BJKGamePlayScene>(), t.table()) << "the player stays";
        EXPECT_EQ(game.app().getisChipsUpdated(), 0);
        EXPECT_EQ(game.statistics()->getChipsBuyNow(), 0);
        EXPECT_EQ(userChipTotal(user), 1500);
        EXPECT_EQ(mainHand(t.table()), hand);
        EXPECT_EQ(user->chips_GetUserCash(user->getchips_UserCashDownList()), midHand ? 5 : 0);
        // The chips fly in from outside and come to rest on the stacks.
        EXPECT_FALSE(user->isSteady());
        ASSERT_TRUE(t.runUntil([&] { return user->isSteady(); }));
        if (!midHand) t.screenshot("table-after-purchase");
        for (eng::Ref* r : *user->getchips_UserCashList())
            EXPECT_GE(static_cast<BJKChip*>(r)->getchipVessel(), 0);

        if (midHand) {
            ASSERT_TRUE(t.stand());
            ASSERT_TRUE(t.runUntil([&] { return t.table()->getisResultLayerShown(); }));
            EXPECT_EQ(t.table()->getgameResult()->getResult(), GameResult_Win);
        }
    }
}

TEST(Purchase, ATrainingTableStaysAndTheChipsWaitForNormalPlay) {
    GameProcess game(kNow);
    TableScreens& training = game.openTable(GAME_MODE_TRAINING);
    game.app().nativePaySuccess(1000, "order-1", "goods-1");
    game.frame();
    EXPECT_EQ(ShellScreens::find<BJKGamePlayScene>(), training.table());
    EXPECT_EQ(game.statistics()->getChipsBuyNow(), 1000);
    EXPECT_EQ(userChipTotal(training.user()), 5);
    TableScreens& normal = game.openTable();
    EXPECT_EQ(userChipTotal(normal.user()), 1500);
}

// Bought chips reach the table once, whatever screen is up when the purchase is reported and
// wherever the process is ended afterwards.
TEST(Purchase, BoughtChipsReachTheTableOnceWhereverTheProcessEnds) {
    using Step = std::function<void(GameProcess&)>;
    const int kBought = 1000;
    const Step buy = [](GameProcess& g) { g.app().nativePaySuccess(kBought, "order", "goods"); };
    const Step reopen = [](GameProcess&) { sceneFlow::showTable(GAME_MODE_NORMAL); };
    const Step frame = [](GameProcess& g) { g.frame(); };
    const Step leave = [](GameProcess&) {
        auto* table = ShellScreens::find<BJKGamePlayScene>();
        ASSERT_NE(table, nullptr);
        table->backPress(nullptr);
    };
    struct Path {
        const char* name;
        Step setUp;
        std::vector<Step> steps;
    };
    const Path paths[] = {
        {"bought during a hand",
         [](GameProcess& g) {
             TableScreens& t = g.openTable();
             t.stackShoe({10, 9, 10, 7});
             ASSERT_TRUE(t.betAndDeal(5));
         },
         {buy, frame, reopen, leave}},
        {"bought with the map up",
         [](GameProcess& g) { g.openTable().table()->backPress(nullptr); },
         {buy, reopen, frame, reopen, leave}},
        {"bought with the broke layer up",
         [](GameProcess& g) {
             TableScreens& t = g.openTable();
             takeAllCash(t.user());
             g.statistics()->setCash(0);
             ASSERT_TRUE(
                 t.runUntil([] { return ShellScreens::find<BJKBrokeLayer>() != nullptr; }, 5));
         },
         {buy, frame, reopen, leave}},
    };
    for (const Path& path : paths) {
        for (std::size_t killedAfter = 0; killedAfter <= path.steps.size(); ++killedAfter) {
            SCOPED_TRACE(std::string(path.name) + ", ended after step " +
                         std::to_string(killedAfter));
            GameProcess game(kNow);
            path.setUp(game);
            const int before = game.statistics()->getIsBroke() ? 0 : 500;
            for (std::size_t i = 0; i < killedAfter; ++i) path.steps[i](game);
            if (killedAfter == 0) buy(game);
            game.kill();
            EXPECT_EQ(userChipTotal(game.openTable().user()), before + kBought);
            // Saved and ended once more: nothing is credited a second time.
            ShellScreens::find<BJKGamePlayScene>()->backPress(nullptr);
            game.kill();
            EXPECT_EQ(userChipTotal(game.openTable().user()), before + kBought);
            EXPECT_EQ(game.statistics()->getChipsBuyNow(), 0);
        }
    }
}

TEST(Purchase, WithTheBrokeLayerUpGoesHomeAndNothingElse) {
    // The purchase is reported in the frame the countdown runs out, or before.
    for (int64_t elapsed : {int64_t{1000}, int64_t{3600}}) {
        SCOPED_TRACE(elapsed);
        GameProcess game(kNow);
        TableScreens& t = game.openTable();
        takeAllCash(t.user());
        game.statistics()->setCash(0);
        ASSERT_TRUE(t.runUntil([] { return ShellScreens::find<BJKBrokeLayer>() != nullptr; }, 5));
        game.statistics()->setbonusTimeStart(kNow - elapsed);
        game.app().nativePaySuccess(2000, "order-1", "goods-1");
        game.frame();
        EXPECT_NE(ShellScreens::home(), nullptr) << "the home menu, and nothing after it";
        EXPECT_EQ(ShellScreens::find<BJKBrokeLayer>(), nullptr);
        EXPECT_EQ(ShellScreens::table(), nullptr);
        EXPECT_EQ(game.statistics()->getCash(), 2000);
        EXPECT_EQ(game.app().getisChipsUpdated(), 0);
    }
}

TEST(Purchase, TheHomeMenuShowsTheChipsBought) {
    GameProcess game(kNow);
    game.openTable().table()->backPress(nullptr);
    sceneFlow::showHomeMenu();
    BJKMainScene* home = ShellScreens::home();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getchipsLabel()->getString(), "500");
    game.app().nativePaySuccess(2000, "order-1", "goods-1");
    for (int i = 0; i < 30; ++i) game.frame();
    EXPECT_EQ(home->getchipsLabel()->getString(), "2500");
    EXPECT_EQ(game.app().getisChipsUpdated(), 0);
    game.screens().screenshot("home-after-purchase");
}

// A purchase the store delivers again (after a crash, on a new device) is credited once, also
// by a process started after the first delivery; an empty order id is credited each time; the
// list of order ids is bounded, and a damaged list credits what it cannot read.
TEST(Purchase, AnOrderDeliveredAgainIsCreditedOnce) {
    const int kChips = 100;
    struct Delivery {
        std::string order;
        bool restartBefore;  // the process is ended and started again before this delivery
    };
    struct Case {
        const char* name;
        const char* storedOrders;  // null: a data file from before the order ids were kept
        std::vector<Delivery> deliveries;
        int credited;
    };
    std::vector<Delivery> manyThenFirst = {{"order-0", false}};
    for (int i = 1; i <= 100; ++i) manyThenFirst.push_back({"order-" + std::to_string(i), false});
    manyThenFirst.push_back({"order-0", false});
    const Case cases[] = {
        {"two orders", nullptr, {{"a", false}, {"b", false}}, 2},
        {"the same order twice", nullptr, {{"a", false}, {"a", false}}, 1},
        {"the same order after a restart", nullptr, {{"a", false}, {"a", true}}, 1},
        {"an empty order id each time", nullptr, {{"", false}, {"", false}, {"", true}}, 3},
        {"an order among others", nullptr, {{"a", false}, {"b", false}, {"a", false}}, 2},
        {"an order id with the list's separators", nullptr, {{"x,y=", false}, {"x,y=", true}}, 1},
        {"the oldest of more than a hundred forgotten", nullptr, manyThenFirst, 102},
        {"a damaged list", "%%%,,!", {{"a", false}, {"a", false}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(kNow);
        if (c.storedOrders) {
            GameStatistics::saveCurrentGameStatistics("PurchaseOrders", c.storedOrders);
        }
        game.statistics()->setChipsBuyNow(0);
        for (const Delivery& delivery : c.deliveries) {
            if (delivery.restartBefore) game.kill();
            game.app().nativePaySuccess(kChips, delivery.order, "chips_100");
        }
        EXPECT_EQ(game.statistics()->getChipsBuyNow(), c.credited * kChips);
    }
}

}  // namespace
