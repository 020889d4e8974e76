#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "TableHarness.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"

namespace {

std::vector<int> cashValues(BJKGamePlayer* seat) {
    std::vector<int> values;
    for (eng::Ref* r : *seat->getchips_UserCashList())
        values.push_back(static_cast<BJKChip*>(r)->getchipValue());
    std::sort(values.begin(), values.end());
    return values;
}

TEST(TableHandValue, SoftAcesBustAndBlackjackOnlyBeforeSplit) {
    struct Case {
        std::vector<int> ranks;
        bool split;
        int total;
        bool blackJack;
        bool bust;
    };
    const Case cases[] = {
        {{1, 13}, false, 21, true, false},     {{1, 10}, true, 21, false, false},
        {{1, 1}, false, 12, false, false},     {{1, 1, 9}, false, 21, false, false},
        {{1, 6, 10}, false, 17, false, false}, {{10, 6, 8}, false, -1, false, true},
        {{12, 11}, false, 20, false, false},
    };
    TableHarness h;
    for (const Case& c : cases) {
        BJKGamePlayer* seat = h.user();
        seat->intialPlayer();
        seat->setisSplit(c.split);
        for (int rank : c.ranks) {
            BJKPokerCard* card = BJKPokerCard::create("", eng::Point());
            card->setcardValue(rank);
            seat->getpokerCardList_Deal()->addObject(card);
        }
        seat->cardValueCalculateRefresh();
        EXPECT_EQ(seat->getcurrentCardsValue(), c.total) << c.ranks.size();
        EXPECT_EQ(seat->getisBlackJack(), c.blackJack);
        EXPECT_EQ(seat->getisBust(), c.bust);
        EXPECT_EQ(seat->getisStand(), c.bust);
    }
}

TEST(TableShoe, FreshShoeHoldsSixDecks) {
    TableHarness h;
    eng::Array* shoe = h.table()->getpokerCardList_NotDeal();
    ASSERT_EQ(shoe->count(), 312u);
    int ranks[14] = {0};
    int suits[4] = {0};
    for (eng::Ref* r : *shoe) {
        auto* card = static_cast<BJKPokerCard*>(r);
        ++ranks[card->getcardValue()];
        ++suits[card->getcardSuit()];
        EXPECT_FALSE(card->getisShow());
        EXPECT_EQ(card->getposition_Now(), tableServices::config()->getCardNotDealPos());
    }
    for (int rank = 1; rank <= 13; ++rank) EXPECT_EQ(ranks[rank], 24);
    for (int s : suits) EXPECT_EQ(s, 78);
}

TEST(TableShoe, GaugeLevels) {
    struct Case {
        int undealt, threshold, level;
    };
    const Case cases[] = {{312, 90, 10}, {312, 119, 10}, {100, 100, 0},
                          {90, 100, 0},  {201, 90, 6},   {101, 100, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(BJKGamePlayScene::shoeGaugeLevel(c.undealt, c.threshold), c.level)
            << c.undealt << "/" << c.threshold;
    }
}

TEST(TableShoe, EmptyShoeTakesTheDiscardPileBack) {
    TableHarness h(GAME_MODE_TRAINING);
    BJKGamePlayScene* table = h.table();
    std::vector<BJKPokerCard*> taken;
    for (int i = 0; i < 312; ++i) {
        BJKPokerCard* card = table->takeCardFromShoe();
        ASSERT_NE(card, nullptr);
        table->getpokerCardList_Recycle()->addObject(card);
    }
    EXPECT_EQ(table->getpokerCardList_NotDeal()->count(), 0u);
    EXPECT_NE(table->takeCardFromShoe(), nullptr);
    EXPECT_EQ(table->getpokerCardList_NotDeal()->count(), 311u);
    EXPECT_EQ(table->getpokerCardList_Recycle()->count(), 0u);
}

TEST(TableChips, ChangeMakingAndTidying) {
    TableHarness h;
    BJKGamePlayer* seat = h.user();
    h.giveChips({25, 25});
    eng::Array* paid = seat->chips_Exchange(30);
    ASSERT_NE(paid, nullptr);
    std::vector<int> paidValues;
    for (eng::Ref* r : *paid) paidValues.push_back(static_cast<BJKChip*>(r)->getchipValue());
    std::sort(paidValues.begin(), paidValues.end());
    EXPECT_EQ(paidValues, (std::vector<int>{5, 25}));
    EXPECT_EQ(cashValues(seat), (std::vector<int>{10, 10}));
    EXPECT_EQ(seat->getchips_UserCashList_Remove()->count(), 1u);
    EXPECT_EQ(seat->chips_Exchange(21), nullptr);

    struct Case {
        std::vector<int> cash, tidied;
    };
    const Case cases[] = {
        {{5, 5, 5, 5, 5, 5, 5, 5, 5}, {1, 1, 1, 1, 1, 5, 5, 5, 5, 10, 10}},
        {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {{100}, {1, 1, 1, 1, 1, 10, 10, 25, 50}},
    };
    for (const Case& c : cases) {
        h.giveChips(c.cash);
        seat->chips_Optimize();
        EXPECT_EQ(cashValues(seat), c.tidied);
    }
}

// Seven kinds and all twelve: each has a stack of its own, the largest the first.
TEST(TableChips, EveryDenominationHasAStackOfItsOwn) {
    TableHarness h;
    BJKGamePlayer* seat = h.user();
    const std::vector<std::vector<int>> cashes = {
        {1, 5, 10, 25, 50, 100, 500},
        {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000, 1, 5, 100000}};
    for (const std::vector<int>& cash : cashes) {
        SCOPED_TRACE(cash.size());
        h.giveChips(cash);
        seat->chips_UserCashList_ChangeRefresh();
        std::map<int, int> vesselOf;
        std::set<int> vessels;
        for (eng::Ref* r : *seat->getchips_UserCashList()) {
            auto* chip = static_cast<BJKChip*>(r);
            EXPECT_GE(chip->getchipVessel(), 0) << chip->getchipValue();
            EXPECT_NE(chip->getposition_Target(), seat->getchips_UserCashList_VesselsOut());
            auto [it, added] = vesselOf.emplace(chip->getchipValue(), chip->getchipVessel());
            if (added) vessels.insert(chip->getchipVessel());
            EXPECT_EQ(it->second, chip->getchipVessel()) << chip->getchipValue();
        }
        EXPECT_EQ(vessels.size(), vesselOf.size());
        EXPECT_EQ(vesselOf.rbegin()->second, 0);
    }
}

TEST(TableChips, SumsStopAtTheIntRange) {
    TableHarness h;
    BJKGamePlayer* seat = h.user();
    h.giveChips({100000, 100000});
    for (eng::Ref* r : *seat->getchips_UserCashList())
        static_cast<BJKChip*>(r)->setchipValue(INT_MAX - 1);
    BJKChip* bet = seat->createChip(100000, eng::Point());
    bet->setchipValue(INT_MAX);
    seat->getchips_UserCashDownList()->addObject(bet);
    seat->chip_User_AccountRefresh();
    EXPECT_EQ(seat->getcashAcount(), INT_MAX);
    EXPECT_EQ(seat->getcashDownAcount(), INT_MAX);
    EXPECT_EQ(h.chipsOnTable(), INT_MAX);
}

// Standing on 6 or less is noted for the statistics; a hand tapped in the frame it busts
// (total -1) has not stood on a low total.
TEST(TableActions, StandOnSixOrLessIsNotedButNotForABust) {
    TableHarness h;
    BJKGamePlayer* seat = h.user();
    for (GAME_CARD_LIST list : {GAME_CARD_LIST_DEAL, GAME_CARD_LIST_EXTEND}) {
        for (auto [total, noted] : {std::pair{6, true}, {4, true}, {7, false}, {-1, false}}) {
            seat->intialPlayer();
            seat->setcurrentCardList(list);
            seat->setcurrentCardsValue(total);
            seat->setcurrentCardsValue_Extend(total);
            seat->standToDo();
            bool main = list == GAME_CARD_LIST_DEAL;
            EXPECT_EQ(main ? seat->getisStandLess6() : seat->getisStandLess6_Extend(), noted)
                << list << " " << total;
            EXPECT_TRUE(main ? seat->getisStand() : seat->getisStand_Extend());
        }
    }
}

struct HandCase {
    const char* name;
    std::vector<int> shoe;  // user, user, dealer up, dealer hole, then draws
    std::vector<int> bet;
    char action;  // 's' stand, 'd' double, 'n' nothing (the hand ends by itself)
    BlackJackGameResult result;
    int amount;
};

TEST(TableRound, SettlementTable) {
    const HandCase cases[] = {
        {"win", {10, 9, 10, 8}, {10}, 's', GameResult_Win, 10},
        {"loss", {10, 7, 10, 8}, {10}, 's', GameResult_Lose, -10},
        {"push", {10, 8, 10, 8}, {10}, 's', GameResult_Push, 0},
        {"blackjack 3:2 rounded down",
         {1, 13, 9, 8},
         {1, 1, 1, 1, 1},
         'n',
         GameResult_BlackJack,
         7},
        {"dealer bust", {10, 2, 10, 6, 10}, {5}, 's', GameResult_Win, 5},
        {"dealer soft 17 stands", {10, 8, 1, 6}, {5}, 's', GameResult_Win, 5},
        {"double", {5, 6, 10, 7, 10}, {10}, 'd', GameResult_Win, 20},
        {"dealer blackjack under a ten", {10, 9, 10, 1}, {10}, 'n', GameResult_Lose, -10},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableHarness h;
        h.giveChips({1, 1, 1, 1, 1, 5, 10, 10, 25, 50, 100});
        ASSERT_TRUE(h.waitForBetting());
        int before = h.chipsOnTable();
        h.stackShoe(c.shoe);
        ASSERT_TRUE(h.betAndDeal(c.bet));
        if (c.action == 's') {
            ASSERT_TRUE(h.stand());
        } else if (c.action == 'd') {
            ASSERT_TRUE(h.doubleDown());
        }
        ASSERT_TRUE(h.confirmResult());
        GameResult* result = h.table()->getgameResult();
        EXPECT_EQ(result->getResult(), c.result);
        EXPECT_EQ(result->getResultAccount(), c.amount);
        ASSERT_TRUE(h.waitForBetting());
        EXPECT_EQ(h.chipsOnTable(), before + c.amount);
        EXPECT_EQ(h.table()->getgameStatistics()->getCash(), before + c.amount);
    }
}

TEST(TableRound, MinimumBetRefusedOnlyWhereThereIsOne) {
    struct Case {
        GAME_MODE_INDEX mode;
        int desk;
        bool deals;
    };
    const Case cases[] = {
        {GAME_MODE_NORMAL, 4, false}, {GAME_MODE_NORMAL, 1, true}, {GAME_MODE_TRAINING, 4, true}};
    for (const Case& c : cases) {
        TableHarness h(c.mode, c.desk);
        h.giveChips({1, 5, 10});
        ASSERT_TRUE(h.waitForBetting());
        ASSERT_TRUE(h.betChip(10));
        ASSERT_TRUE(
            h.runUntil([&] { return h.user()->getisDealEnable() && h.user()->isSteady(); }));
        h.tap(TableHarness::kDealPoint);
        EXPECT_EQ(h.table()->getisNewHand(), c.deals) << c.desk;
        EXPECT_EQ(h.user()->getisShowMinBetsClueShow(), !c.deals);
    }
}

TEST(TableRound, InsuranceOfferedTimesOutAndPaysTwoToOne) {
    {
        TableHarness h;
        h.giveChips({25, 25, 10, 5, 1});
        ASSERT_TRUE(h.waitForBetting());
        h.stackShoe({10, 8, 1, 9});
        ASSERT_TRUE(h.betAndDeal({25}));
        ASSERT_TRUE(h.runUntil([&] { return h.user()->getisInsuranceEnable(); }));
        EXPECT_EQ(h.user()->insurancePrice(), 12);
        h.frame();
        EXPECT_FALSE(h.user()->getisHitEnable());
        ASSERT_TRUE(h.runUntil([&] { return h.user()->getUserCheckedInsurance(); }, 301));
        EXPECT_FALSE(h.user()->getisInsurance());
        ASSERT_TRUE(h.runUntil([&] { return h.user()->getisHitEnable(); }));
    }
    {
        TableHarness h;
        h.giveChips({25, 25, 10, 5, 1});
        ASSERT_TRUE(h.waitForBetting());
        int before = h.chipsOnTable();
        h.stackShoe({10, 8, 1, 13});
        ASSERT_TRUE(h.betAndDeal({25}));
        ASSERT_TRUE(h.insure());
        ASSERT_TRUE(h.confirmResult());
        GameResult* result = h.table()->getgameResult();
        EXPECT_EQ(result->getResult_Insurance(), GameResult_Win);
        EXPECT_EQ(result->getResultAccount_Insurance(), 24);
        EXPECT_EQ(result->getResult(), GameResult_Lose);
        ASSERT_TRUE(h.waitForBetting());
        EXPECT_EQ(h.chipsOnTable(), before - 25 + 24);
    }
}

// While insurance is offered the seconds left count down under its button, then vanish.
TEST(TableRound, InsuranceOfferCountsItsSecondsDown) {
    TableHarness h;
    h.stackShoe({10, 8, 1, 9, 10});
    ASSERT_TRUE(h.betAndDeal({1}));
    ASSERT_TRUE(h.runUntil([&] { return h.user()->getisInsuranceEnable(); }));
    h.frame();
    eng::Node* node = nullptr;
    for (eng::Node* child : h.table()->getChildren())
        if (child->getName() == "insuranceCountdown") node = child;
    auto* countdown = dynamic_cast<eng::LabelTTF*>(node);
    ASSERT_NE(countdown, nullptr);
    const std::pair<int, const char*> shown[] = {
        {0, "5 s"}, {60, "4 s"}, {180, "2 s"}, {297, "1 s"}};
    int at = 1;
    for (const auto& [frame, text] : shown) {
        while (at < frame + 1) {
            h.frame();
            ++at;
        }
        EXPECT_TRUE(countdown->isVisible()) << frame;
        EXPECT_EQ(countdown->getString(), text) << frame;
    }
    ASSERT_TRUE(h.runUntil([&] { return h.user()->getUserCheckedInsurance(); }, 10));
    h.frame();
    EXPECT_FALSE(countdown->isVisible());
}

// A tap on INSURANCE on any frame of the offer's five seconds buys it; one that lands in the
// frame after the timer has closed the offer (a touch delivered late on a loaded machine,
// while the button still fades) is too late, and the hand goes on to its result either way.
TEST(TableRound, InsuranceTapCountsUntilTheOfferClosesAndNeverStallsTheHand) {
    const struct {
        int frame;  // frames after the offer opened
        bool insured;
    } cases[] = {{0, true}, {180, true}, {228, true}, {299, true}, {300, false}, {301, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        TableHarness h;
        h.giveChips({25, 25, 10, 5, 1});
        ASSERT_TRUE(h.waitForBetting());
        int before = h.chipsOnTable();
        h.stackShoe({10, 8, 1, 9, 10});
        ASSERT_TRUE(h.betAndDeal({25}));
        ASSERT_TRUE(h.runUntil([&] { return h.user()->getisInsuranceEnable(); }));
        for (int i = 0; i < c.frame; ++i) h.frame();
        h.tap(TableHarness::kInsurancePoint);
        EXPECT_EQ(h.user()->getisInsurance(), c.insured);
        if (!h.user()->getisInsurance()) {
            ASSERT_TRUE(h.runUntil([&] { return h.user()->getUserCheckedInsurance(); }, 400));
        }
        ASSERT_TRUE(h.stand());
        ASSERT_TRUE(h.confirmResult());
        ASSERT_TRUE(h.waitForBetting());
        // 18 against the dealer's 20 loses the stake; the insurance is lost with it.
        EXPECT_EQ(h.chipsOnTable(), before - 25 - (c.insured ? 12 : 0));
    }
}

TEST(TableRound, SplitPlaysMainHandFirstAndIndexesResults) {
    TableHarness h;
    h.giveChips({10, 10, 10, 25, 50});
    ASSERT_TRUE(h.waitForBetting());
    int before = h.chipsOnTable();
    // user 8 8, dealer 10 7, main hand gets 10 (18), split hand gets 3 (11) then 10 (21)
    h.stackShoe({8, 8, 10, 7, 10, 3, 10});
    ASSERT_TRUE(h.betAndDeal({10}));
    ASSERT_TRUE(h.split());
    ASSERT_TRUE(h.runUntil([&] { return h.user()->getpokerCardList_Deal()->count() == 2; }));
    ASSERT_TRUE(h.stand());
    ASSERT_TRUE(
        h.runUntil([&] { return h.user()->getcurrentCardList() == GAME_CARD_LIST_EXTEND; }));
    ASSERT_TRUE(h.hit());
    ASSERT_TRUE(h.runUntil([&] { return h.user()->getisStand_Extend(); }));
    ASSERT_TRUE(h.confirmResult());
    ASSERT_TRUE(h.confirmResult());
    GameResult* result = h.table()->getgameResult();
    EXPECT_EQ(result->getResult_ExtendIndex(), 1);
    EXPECT_EQ(result->getResultIndex(), 2);
    EXPECT_EQ(result->getResult_Extend(), GameResult_Win);
    EXPECT_EQ(result->getResult(), GameResult_Win);
    EXPECT_FALSE(result->getIsBlackJack());
    ASSERT_TRUE(h.waitForBetting());
    EXPECT_EQ(h.chipsOnTable(), before + 20);
    EXPECT_EQ(h.table()->getresult_History()->count(), 2u);
}

TEST(TableTraining, EndsAtTwentyAndAtZero) {
    {
        TableHarness h(GAME_MODE_TRAINING);
        ASSERT_TRUE(h.waitForBetting());
        h.stackShoe({10, 7, 10, 8});
        ASSERT_TRUE(h.betAndDeal({1, 1, 1, 1, 1}));
        ASSERT_TRUE(h.stand());
        ASSERT_TRUE(h.confirmResult());
        ASSERT_TRUE(h.runUntil([&] { return h.table()->getisTableHalted(); }));
        EXPECT_TRUE(h.table()->getisEndShown());
    }
    {
        TableHarness h(GAME_MODE_TRAINING);
        h.giveChips({1, 1, 1, 1, 1, 10});
        ASSERT_TRUE(h.waitForBetting());
        h.stackShoe({1, 13, 9, 8});
        ASSERT_TRUE(h.betAndDeal({1, 1, 1, 1, 1}));
        ASSERT_TRUE(h.confirmResult());
        ASSERT_TRUE(h.runUntil([&] { return h.table()->getisTableHalted(); }));
        EXPECT_GE(h.table()->getgameStatistics()->getCash(), 0);
    }
}

// A tap on the user's card in the frame its cards have landed, before the dealer holds both
// of its cards, is no decision: the dealer is still dealt and the hand settled against it.
TEST(TableRound, NoDecisionBeforeTheDealerHoldsBothCards) {
    TableHarness h;
    h.giveChips({10, 25, 50});
    ASSERT_TRUE(h.waitForBetting());
    h.stackShoe({10, 7, 10, 8});
    ASSERT_TRUE(h.betAndDeal({10}));
    ASSERT_TRUE(h.runUntil(
        [&] { return h.user()->getpokerCardList_Deal()->count() == 2 && h.user()->isSteady(); }));
    ASSERT_LT(h.dealer()->getpokerCardList_Deal()->count(), 2u);
    auto* card = static_cast<BJKPokerCard*>(h.user()->getpokerCardList_Deal()->lastObject());
    h.tap(card->getposition_Now());
    EXPECT_FALSE(h.user()->getisStand());
    ASSERT_TRUE(h.stand());
    ASSERT_TRUE(h.confirmResult());
    EXPECT_EQ(h.table()->getgameResult()->getResult(), GameResult_Lose);
}

// Double is tapped in every frame from the deal on. Nothing is offered before the dealer's two
// cards have landed and its peek is over: a dealer blackjack ends the hand before any
// decision, so it costs only the stake; with an ace up the insurance offer comes first and the
// other decisions only once it has been answered.
TEST(TableRound, NoDecisionBeforeThePeek) {
    struct Case {
        const char* name;
        std::vector<int> shoe;  // user, user, dealer up, dealer hole, then draws
        bool doubled;
        int amount;
    };
    const Case cases[] = {
        {"11 against a king over an ace", {5, 6, 13, 1}, false, -10},
        {"11 against an ace over a king", {5, 6, 1, 13}, false, -10},
        {"11 against an ace over a seven", {5, 6, 1, 7, 10}, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableHarness h;
        h.giveChips({10, 10, 10, 25, 50});
        ASSERT_TRUE(h.waitForBetting());
        int before = h.chipsOnTable();
        h.stackShoe(c.shoe);
        ASSERT_TRUE(h.betAndDeal({10}));
        bool insuranceOffered = false;
        bool decidedBeforeInsurance = false;
        for (int frame = 0; frame < 3000 && !h.table()->getisResultLayerShown(); ++frame) {
            insuranceOffered = insuranceOffered || h.user()->getisInsuranceEnable();
            h.tap(TableHarness::kDoublePoint);
            bool aceUp = c.shoe[2] == 1;
            if (aceUp && h.user()->getisEverDone() && !h.user()->getUserCheckedInsurance()) {
                decidedBeforeInsurance = true;
            }
        }
        EXPECT_EQ(insuranceOffered, c.shoe[2] == 1);
        EXPECT_FALSE(decidedBeforeInsurance);
        ASSERT_TRUE(h.confirmResult());
        GameResult* result = h.table()->getgameResult();
        EXPECT_EQ(result->getIsDouble(), c.doubled);
        EXPECT_EQ(result->getResultAccount(), c.amount);
        ASSERT_TRUE(h.waitForBetting());
        EXPECT_EQ(h.chipsOnTable(), before + c.amount);
    }
}

// Every finished hand is recorded on the statistics and in the history, which keeps the last
// ten.
TEST(TableRound, HandEndsAreRecordedAndTheHistoryKeepsTen) {
    TableHarness h;
    h.giveChips({10, 25, 50, 100});
    GameStatistics* statistics = h.table()->getgameStatistics();
    const int played = statistics->getPlayTimes();
    for (int hand = 1; hand <= 11; ++hand) {
        SCOPED_TRACE(hand);
        ASSERT_TRUE(h.waitForBetting());
        h.stackShoe({10, 9, 10, 8});
        ASSERT_TRUE(h.betAndDeal({10}));
        ASSERT_TRUE(h.stand());
        ASSERT_TRUE(h.confirmResult());
        ASSERT_TRUE(h.waitForBetting());
        EXPECT_EQ(statistics->getPlayTimes(), played + hand);
        EXPECT_EQ(statistics->getCash(), h.chipsOnTable());
        EXPECT_EQ(h.table()->getresult_History()->count(), std::min(hand, 10));
        auto* last = static_cast<GameResultHistory*>(h.table()->getresult_History()->lastObject());
        EXPECT_EQ(last, h.table()->getresult_HistoryThisHand());
        EXPECT_EQ(last->getResult(), GameResult_Win);
        EXPECT_EQ(last->getResultAccount(), 10);
    }
}

// Between hands of normal play the shoe is refilled once it holds the threshold or fewer; the
// threshold is drawn anew and the gauge shown in full. Training never refills between hands.
TEST(TableShoe, RefilledBetweenHandsAtTheThreshold) {
    struct Case {
        GAME_MODE_INDEX mode;
        bool refilled;
    };
    for (const Case& c : {Case{GAME_MODE_NORMAL, true}, Case{GAME_MODE_TRAINING, false}}) {
        TableHarness h(c.mode);
        BJKGamePlayScene* table = h.table();
        ASSERT_TRUE(h.waitForBetting());
        // The hand's four cards take the shoe from above the threshold to below it.
        tableServices::config()->setRecycleCardsCountLeft(148);
        eng::Array* shoe = table->getpokerCardList_NotDeal();
        while (shoe->count() > 150) {
            table->getpokerCardList_Recycle()->addObject(shoe->lastObject());
            shoe->removeLastObject();
        }
        h.stackShoe({10, 9, 10, 8});
        ASSERT_TRUE(h.betAndDeal({1}));
        ASSERT_TRUE(h.stand());
        if (c.mode == GAME_MODE_NORMAL) {
            auto shown = [&] {
                int n = 0;
                for (eng::Ref* r : *table->getcardGauge_Arr())
                    n += static_cast<eng::Node*>(r)->isVisible();
                return n;
            };
            EXPECT_EQ(shown(), 0);
            ASSERT_TRUE(h.confirmResult());
            ASSERT_TRUE(h.waitForBetting());
            // The gauge comes back when the reshuffle overlay has played (after the first
            // win's badge has been shown).
            ASSERT_TRUE(
                h.runUntil([&] { return shoe->count() == 312 && !table->getisShowLayer(); }));
            EXPECT_EQ(shown(), 10);
        } else {
            ASSERT_TRUE(h.confirmResult());
            ASSERT_TRUE(h.waitForBetting());
        }
        EXPECT_EQ(shoe->count() == 312, c.refilled);
        EXPECT_EQ(shoe->count() + table->getpokerCardList_Recycle()->count(), 312u);
        int threshold = tableServices::config()->getRecycleCardsCountLeft();
        if (c.refilled) {
            EXPECT_GE(threshold, 90);
            EXPECT_LT(threshold, 120);
        }
    }
}

}  // namespace
