// Training on the real asset pack: the hint button and its pop-up, the two ways a training
// run ends and the summary that follows, and the ways out of the summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BJKTrainingCloseLayer.h"
#include "BJKTrainingHintLayer.h"
#include "SceneFlow.h"
#include "ScreenTestSupport.h"
#include "ShellScreens.h"
#include "TableScreens.h"
#include "TestApplication.h"
#include "WinRate.h"
#include "engine/AudioEngine.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"

namespace {

using screenTest::text;

template <class T>
T* onScreen() {
    return ShellScreens::find<T>();
}

BJKTrainingHintLayer* hintLayer(TableScreens&) {
    return onScreen<BJKTrainingHintLayer>();
}

int currentLayer() {
    return tableServices::config()->getCurrentLayer();
}

// The asset pack in place before the application, whose sound front end reads the pack's
// resource table when it is made.
struct PackFirst {
    PackFirst() { TableScreens::usePack(); }
};

// Training on an application with a recording audio engine.
class Training : public ::testing::Test {
protected:
    int clicks() const { return screenTest::clicks(app_.audio); }

    PackFirst pack_;
    TestApplication app_;
};

// Bets `chips` cash chips from the top of the stack (0: all of them) and deals.
bool betAndDeal(TableScreens& t, int chips) {
    BJKGamePlayer* user = t.user();
    if (!t.runUntil([&] {
            return t.table()->getisIntialNewHand() && t.table()->getisCanAllIn() &&
                   user->isSteady();
        }))
        return false;
    for (int placed = 0; chips == 0 || placed < chips; ++placed) {
        eng::Array* stack = user->getchips_UserCashList_Stack();
        if (stack->count() == 0) break;
        t.tap(static_cast<BJKChip*>(stack->lastObject())->getposition_Now());
        if (!t.runUntil([&] { return user->isSteady(); })) return false;
    }
    if (!t.runUntil([&] { return user->getisDealEnable() && user->isSteady(); })) return false;
    t.tap(user->getdeal_Position());
    return t.runUntil([&] { return t.table()->getisNewHand(); }, 3);
}

// Waits until both hands are dealt and at rest, the decision open.
bool waitForDecision(TableScreens& t) {
    return t.runUntil([&] {
        return t.user()->getisStandEnable() && t.user()->isSteady() &&
               t.table()->getgamePlayer_Dealer()->isSteady();
    });
}

void pressHint(TableScreens& t) {
    t.tap(t.table()->gethintItem()->getPosition());
}

bool menusEnabled(TableScreens& t) {
    return t.table()->gethintItem()->isEnabled() && t.table()->getbackItem()->isEnabled();
}

bool closeResult(TableScreens& t) {
    if (!t.runUntil([&] { return t.table()->getisResultLayerShown(); })) return false;
    t.tap(eng::Point(400, 240));
    return true;
}

TEST_F(Training, HintButtonOpensThePopUpOnlyOverADealtHandAtRest) {
    TableScreens t(GAME_MODE_TRAINING);
    ASSERT_TRUE(t.runUntil([&] { return t.table()->getisCanAllIn(); }));

    // Betting: no cards on the table.
    t.table()->hintPress(nullptr);
    EXPECT_EQ(hintLayer(t), nullptr);
    EXPECT_TRUE(menusEnabled(t));

    // Dealt, the cards still in flight.
    t.stackShoe({10, 6, 9, 7});
    ASSERT_TRUE(betAndDeal(t, 1));
    t.table()->hintPress(nullptr);
    EXPECT_EQ(hintLayer(t), nullptr);

    // At rest: the pop-up, the menus off and the back key the pop-up's.
    ASSERT_TRUE(waitForDecision(t));
    pressHint(t);
    ASSERT_NE(hintLayer(t), nullptr);
    EXPECT_EQ(hintLayer(t)->getZOrder(), tableServices::config()->getlayerAddedZorder());
    EXPECT_EQ(text(hintLayer(t)->gethintLabel()), "Hit");  // 16 against a 9
    EXPECT_EQ(app_.getplayHintStr()->getString(), "Hit");
    EXPECT_FALSE(menusEnabled(t));
    EXPECT_EQ(currentLayer(), 7);
    t.frame();
    t.screenshot("training-hint");

    // Standing on every hand: no more hints.
    hintLayer(t)->keyBackClicked();
    auto* card = static_cast<BJKPokerCard*>(t.user()->currentCardListArray()->lastObject());
    t.tap(card->getposition_Now());
    ASSERT_TRUE(t.runUntil([&] { return t.table()->isUserAllStand(); }));
    t.table()->hintPress(nullptr);
    EXPECT_EQ(hintLayer(t), nullptr);
}

// A split whose first hand goes bust takes that hand's cards away; the hint still serves the
// second hand.
TEST_F(Training, HintServesTheSplitHandAfterTheFirstWentBust) {
    TableScreens t(GAME_MODE_TRAINING);
    BJKGamePlayer* user = t.user();
    ASSERT_TRUE(t.runUntil([&] { return t.table()->getisCanAllIn(); }));
    // 8 8 against a 6; the first hand draws 5 and then 10, the second hand 9.
    t.stackShoe({8, 8, 6, 10, 5, 10, 9});
    ASSERT_TRUE(betAndDeal(t, 1));
    ASSERT_TRUE(t.runUntil([&] { return user->getisSplitEnable() && user->isSteady(); }));
    t.tap(user->getsplit_Position());
    ASSERT_TRUE(waitForDecision(t));
    ASSERT_EQ(user->getpokerCardList_Deal()->count(), 2u);
    t.tap(eng::Point(60, 300));   // the hit area
    ASSERT_TRUE(closeResult(t));  // the first hand's bust
    ASSERT_TRUE(t.runUntil([&] {
        return user->getcurrentCardList() == GAME_CARD_LIST_EXTEND &&
               user->getpokerCardList_Deal_Extend()->count() == 2 && user->getisStandEnable() &&
               user->isSteady();
    }));
    ASSERT_EQ(user->getpokerCardList_Deal()->count(), 0u);
    pressHint(t);
    ASSERT_NE(hintLayer(t), nullptr);
    EXPECT_EQ(text(hintLayer(t)->gethintLabel()), "Stand");
}

// The word the pop-up shows for dealt hands: face cards count ten, the hand is read in
// sorted order, the dealer's ace is the last column and doubling and splitting need the cash
// for them.
TEST_F(Training, PopUpShowsTheWordForTheDealtHand) {
    struct Case {
        std::vector<int> ranks;  // user, user, dealer up, dealer down
        int chipsBet;            // of the five; all five leave nothing to double with
        const char* word;
    } cases[] = {
        {{5, 6, 6, 10}, 1, "Double"},   // 11 against a 6
        {{7, 1, 3, 10}, 1, "Double"},   // ace and 7 against a 3
        {{7, 1, 3, 10}, 5, "Stand"},    // ... with no cash left to double
        {{1, 8, 9, 10}, 1, "Stand"},    // ace and 8
        {{8, 8, 1, 9}, 1, "Split"},     // a pair of 8s against an ace
        {{1, 1, 6, 10}, 1, "Split"},    // a pair of aces
        {{8, 8, 6, 10}, 5, "Stand"},    // ... no cash left to split: 16 against a 6
        {{1, 1, 6, 10}, 5, "Hit"},      // ... and the aces a soft 12
        {{13, 12, 6, 10}, 1, "Stand"},  // king and queen against a 6
        {{13, 5, 6, 10}, 1, "Stand"},   // 15 against a 6
        {{9, 9, 7, 10}, 1, "Stand"},    // a pair of 9s against a 7
        {{4, 4, 5, 10}, 1, "Split"},   {{4, 4, 4, 10}, 1, "Hit"},
        {{10, 6, 12, 9}, 1, "Hit"},  // 16 against a queen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + (" for " + std::to_string(c.ranks[0]) + "," +
                               std::to_string(c.ranks[1]) + " v " + std::to_string(c.ranks[2])));
        TableScreens t(GAME_MODE_TRAINING);
        ASSERT_TRUE(t.runUntil([&] { return t.table()->getisCanAllIn(); }));
        t.stackShoe(c.ranks);
        ASSERT_TRUE(betAndDeal(t, c.chipsBet));
        ASSERT_TRUE(waitForDecision(t));
        pressHint(t);
        ASSERT_NE(hintLayer(t), nullptr);
        EXPECT_EQ(text(hintLayer(t)->gethintLabel()), c.word);
    }
}

TEST_F(Training, PopUpClosesByATouchAnywhereAfterAMomentOrByTheBackKey) {
    TableScreens t(GAME_MODE_TRAINING);
    ASSERT_TRUE(t.runUntil([&] { return t.table()->getisCanAllIn(); }));
    t.stackShoe({10, 6, 9, 7});
    ASSERT_TRUE(betAndDeal(t, 1));
    ASSERT_TRUE(waitForDecision(t));
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();

    pressHint(t);
    BJKTrainingHintLayer* hint = hintLayer(t);
    ASSERT_NE(hint, nullptr);
    // Too soon: it stays, and the table does not get the touch.
    const std::size_t cardsBefore = t.user()->currentCardListArray()->count();
    t.tap(eng::Point(600, 240));
    EXPECT_EQ(hintLayer(t), hint);
    EXPECT_EQ(t.user()->currentCardListArray()->count(), cardsBefore);
    EXPECT_FALSE(t.user()->getisStandDone() || t.user()->getisHitDone());
    for (int i = 0; i < 20; ++i) t.frame();
    ASSERT_TRUE(hint->isClickable());

    // A touch far from the words, at the left edge, closes it; the table does not get it.
    t.tap(eng::Point(20, 240));
    EXPECT_EQ(hintLayer(t), nullptr);
    EXPECT_EQ(t.user()->currentCardListArray()->count(), cardsBefore);
    EXPECT_TRUE(menusEnabled(t));
    EXPECT_EQ(currentLayer(), 3);

    // The back key closes it and nothing else: the table stays, its menus back on.
    pressHint(t);
    ASSERT_NE(hintLayer(t), nullptr);
    EXPECT_EQ(currentLayer(), 7);
    touches->backKey();
    EXPECT_EQ(hintLayer(t), nullptr);
    EXPECT_TRUE(menusEnabled(t));
    EXPECT_EQ(currentLayer(), 3);
    EXPECT_EQ(onScreen<BJKGamePlayScene>(), t.table());
    EXPECT_EQ(clicks(), 0);

    // The next press is the table's again: with the hand in play, leaving is asked first.
    touches->backKey();
    EXPECT_NE(t.table()->getleaveTrainingLayer(), nullptr);
    EXPECT_EQ(onScreen<BJKGamePlayScene>(), t.table());
}

// The node of that name under `root`, depth first, or null.
eng::Node* named(eng::Node* root, const std::string& name) {
    for (eng::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (eng::Node* found = named(child, name)) return found;
    }
    return nullptr;
}

// Leaving a training run in the middle of a hand ends it: the table asks first. STAY or the
// back key keep the hand; LEAVE goes home. Between hands the table is left at once.
TEST_F(Training, LeavingInTheMiddleOfAHandIsAskedFirst) {
    enum class Answer { Stay, BackKey, Leave };
    for (Answer answer : {Answer::Stay, Answer::BackKey, Answer::Leave}) {
        SCOPED_TRACE(static_cast<int>(answer));
        TableScreens t(GAME_MODE_TRAINING);
        ASSERT_TRUE(t.runUntil([&] { return t.table()->getisCanAllIn(); }));
        t.stackShoe({10, 6, 9, 7});
        ASSERT_TRUE(betAndDeal(t, 1));
        ASSERT_TRUE(waitForDecision(t));
        t.tap(t.table()->getbackItem()->getPosition());
        eng::Layer* question = t.table()->getleaveTrainingLayer();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(onScreen<BJKGamePlayScene>(), t.table());
        EXPECT_FALSE(menusEnabled(t));
        t.frame();
        if (answer == Answer::Stay) t.screenshot("training-leave-question");
        // The table under it takes no touch.
        const std::size_t cards = t.user()->currentCardListArray()->count();
        t.tap(eng::Point(60, 300));
        t.frame();
        EXPECT_EQ(t.user()->currentCardListArray()->count(), cards);
        switch (answer) {
            case Answer::Stay:
                probes::tapNode(named(question, "stay"));
                break;
            case Answer::BackKey:
                eng::Director::getInstance()->getTouchDispatcher()->backKey();
                break;
            case Answer::Leave:
                probes::tapNode(named(question, "leave"));
                break;
        }
        t.frame();
        if (answer == Answer::Leave) {
            EXPECT_EQ(onScreen<BJKGamePlayScene>(), nullptr);
            EXPECT_NE(onScreen<BJKMainScene>(), nullptr);
            continue;
        }
        EXPECT_EQ(t.table()->getleaveTrainingLayer(), nullptr);
        EXPECT_TRUE(menusEnabled(t));
        EXPECT_EQ(onScreen<BJKGamePlayScene>(), t.table());
        EXPECT_TRUE(t.user()->getisStandEnable());  // the hand goes on
    }
}

TEST(TrainingWinRate, SinglePrecisionCutTowardZero) {
    struct Case {
        int won, played;
        const char* shown;
    } cases[] = {
        {0, 0, "0%"},
        {3, 0, "0%"},
        {0, 5, "0%"},
        {2, 5, "40%"},
        {7, 20, "35%"},
        {1, 3, "33%"},
        {2, 3, "66%"},
        {5, 5, "100%"},
        {12, 10, "120%"},
        {-1, 4, "-25%"},
        {2147483647, 1, "2147483520%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winRateText(c.won, c.played), c.shown) << c.won << "/" << c.played;
    }
}

// Both ends of a training run by play: all five chips lost on one hand, and twice all-in won
// to reach twenty.
TEST_F(Training, EitherEndOfARunOpensTheSummary) {
    struct Case {
        const char* name;
        int hands;
        std::vector<int> ranks;  // every hand
        bool won;
        const char* played;
        const char* wonHands;
        const char* rate;
        const char* verdict;
    } cases[] = {
        {"training-summary-lost", 1, {10, 7, 10, 8}, false, "1", "0", "0%", "YOU LOST"},
        {"training-summary-won", 2, {10, 9, 10, 7}, true, "2", "2", "100%", "YOU WON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableScreens t(GAME_MODE_TRAINING);
        for (int hand = 0; hand < c.hands; ++hand) {
            ASSERT_TRUE(t.runUntil([&] { return t.table()->getisCanAllIn(); }));
            t.stackShoe(c.ranks);
            ASSERT_TRUE(betAndDeal(t, 0));
            ASSERT_TRUE(t.stand());
            ASSERT_TRUE(closeResult(t));
        }
        ASSERT_TRUE(t.runUntil([] { return onScreen<BJKTrainingCloseLayer>() != nullptr; }));
        BJKTrainingCloseLayer* summary = onScreen<BJKTrainingCloseLayer>();
        EXPECT_EQ(app_.gettrainPlayWon(), c.won);
        EXPECT_EQ(text(summary->getplayedLabel()), c.played);
        EXPECT_EQ(text(summary->getwonLabel()), c.wonHands);
        EXPECT_EQ(text(summary->getwonProbabilityLabel()), c.rate);
        EXPECT_EQ(text(summary->getblackjackLabel()), "0");
        EXPECT_EQ(text(summary->getverdictLabel()), c.verdict);
        ASSERT_NE(summary->gettrainWonSprite(), nullptr);
        EXPECT_EQ(summary->gettrainWonSprite()->isVisible(), c.won);
        eng::SpriteFrame* box = eng::SpriteFrameCache::getInstance()->spriteFrameByName(
            c.won ? "trainingpage_bg_box2_normal" : "trainingpage_bg_box_normal");
        EXPECT_TRUE(summary->gettrainBgSprite()->isFrameDisplayed(box));
        t.frame();
        t.screenshot(c.name);
    }
}

TEST_F(Training, SummaryShowsTheRunsFiguresAndLeadsToANewRunOrHome) {
    app_.launch();
    TableScreens t(GAME_MODE_TRAINING);
    GameStatistics* run = t.table()->getgameStatistics();
    run->setPlayTimes(5);
    run->setWon_Times(2);
    run->setBlackJack_Times(0);
    t.table()->showTrainingCloseLayer(TRAINING_END_LOST);
    BJKTrainingCloseLayer* summary = onScreen<BJKTrainingCloseLayer>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(text(summary->getplayedLabel()), "5");
    EXPECT_EQ(text(summary->getwonLabel()), "2");
    EXPECT_EQ(text(summary->getwonProbabilityLabel()), "40%");
    EXPECT_EQ(text(summary->getblackjackLabel()), "0");

    // Back from the background the menu music stays off over the summary.
    app_.enterBackground();
    app_.audio.clear();
    app_.enterForeground();
    for (const std::string& call : app_.audio.calls())
        EXPECT_NE(call.rfind("playBackgroundMusic", 0), 0u) << call;

    // OK: a new run at casino 1 with five chips of 1, whatever came before.
    app_.getGameStatistics()->setCurSelectedDesk(MAP_LEVEL_HARD_ROCK);
    t.tap(summary->getokItem()->getPosition());
    EXPECT_EQ(clicks(), 1);
    BJKGamePlayScene* table = onScreen<BJKGamePlayScene>();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isNormalPlay());
    EXPECT_EQ(app_.getGameStatistics()->getCurSelectedDesk(), MAP_LEVEL_THE_MIRAGE);
    eng::Array* chips = table->getgamePlayer_User()->getchips_UserCashList();
    ASSERT_EQ(chips->count(), 5u);
    for (eng::Ref* r : *chips) EXPECT_EQ(static_cast<BJKChip*>(r)->getchipValue(), 1);

    // The back button and the back key both go home; only the button clicks.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        app_.audio.clear();
        sceneFlow::showTrainingSummary();
        summary = onScreen<BJKTrainingCloseLayer>();
        ASSERT_NE(summary, nullptr);
        if (key) {
            eng::Director::getInstance()->getTouchDispatcher()->backKey();
        } else {
            t.tap(summary->getbackItem()->getPosition());
        }
        EXPECT_EQ(onScreen<BJKTrainingCloseLayer>(), nullptr);
        EXPECT_NE(onScreen<BJKMainScene>(), nullptr);
        EXPECT_EQ(clicks(), key ? 0 : 1);
    }
}

}  // namespace
