// Taps where the table shows something, on the real pictures: the centre of every cue the
// player sees does what the cue says or nothing, and the top chip of every stack bets itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BJKChip.h"
#include "BJKClue.h"
#include "BJKGamePlayer.h"
#include "TableScreens.h"

namespace {

enum class Outcome { Nothing, Hit, Stand, Double, Split, Insurance };

const char* nameOf(Outcome o) {
    switch (o) {
        case Outcome::Hit:
            return "hit";
        case Outcome::Stand:
            return "stand";
        case Outcome::Double:
            return "double";
        case Outcome::Split:
            return "split";
        case Outcome::Insurance:
            return "insurance";
        default:
            return "nothing";
    }
}

// What the user's seat did since the hand was dealt to two cards.
Outcome outcomeOf(BJKGamePlayer* user) {
    if (user->getisInsurance()) return Outcome::Insurance;
    if (user->getisSplit()) return Outcome::Split;
    if (user->getisDouble()) return Outcome::Double;
    if (user->getpokerCardList_Deal()->count() > 2) return Outcome::Hit;
    if (user->getisStand()) return Outcome::Stand;
    return Outcome::Nothing;
}

eng::Point centreOf(BJKClue* clue) {
    eng::Rect box = clue->node()->boundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

struct CueCase {
    const char* cue;
    std::vector<int> shoe;  // user, user, dealer's up card, hole card
    Outcome expected;
};

BJKClue* cueNamed(BJKGamePlayScene* table, const std::string& name) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    if (name == "hit") return user->getclue_Hit();
    if (name == "stand") return user->getclue_Stand();
    if (name == "double") return user->getclue_Double();
    if (name == "split") return user->getclue_Split();
    if (name == "insurance") return user->getclue_Insurance();
    if (name == "bet amount") return user->getclue_BetChipValue();
    if (name == "hand total") return user->getclue_CardNumberValue();
    return nullptr;
}

TEST(TableTapTargets, EachCueDoesWhatItSaysOrNothing) {
    const CueCase cases[] = {
        {"hit", {7, 7, 10, 9}, Outcome::Hit},
        {"stand", {7, 7, 10, 9}, Outcome::Stand},
        {"double", {7, 7, 10, 9}, Outcome::Double},
        {"split", {7, 7, 10, 9}, Outcome::Split},
        {"bet amount", {7, 7, 10, 9}, Outcome::Nothing},
        {"hand total", {7, 7, 10, 9}, Outcome::Nothing},
        {"insurance", {10, 9, 1, 9}, Outcome::Insurance},
        {"hand total", {10, 9, 1, 9}, Outcome::Nothing},
    };
    for (const CueCase& c : cases) {
        SCOPED_TRACE(c.cue);
        TableScreens t;
        BJKGamePlayer* user = t.user();
        BJKGamePlayer* dealer = t.table()->getgamePlayer_Dealer();
        t.stackShoe(c.shoe);
        ASSERT_TRUE(t.betAndDeal(25));
        BJKClue* cue = cueNamed(t.table(), c.cue);
        ASSERT_NE(cue, nullptr);
        ASSERT_TRUE(t.runUntil([&] {
            return user->isSteady() && dealer->isSteady() && cue->getisActive() &&
                   cue->node()->getOpacity() == 255;
        }));
        // The offer shows its countdown beside the button.
        if (c.expected == Outcome::Insurance) t.screenshot("table-insurance-offer");
        eng::Point at = centreOf(cue);
        ASSERT_TRUE(cue->isSeenAt(at));
        t.tap(at);
        t.runUntil([&] { return user->isSteady(); }, 120);
        EXPECT_STREQ(nameOf(outcomeOf(user)), nameOf(c.expected));
    }
}

// Six stacks of different chips: a tap on the centre of each stack's top chip bets that chip.
TEST(TableTapTargets, TheTopChipOfEachStackIsWhatATapOnItsCentreBets) {
    TableScreens t;
    BJKGamePlayer* user = t.user();
    ASSERT_TRUE(t.runUntil([&] {
        return t.table()->getisIntialNewHand() && t.table()->getisCanAllIn() && user->isSteady();
    }));
    // Starting chips hold six denominations, so each stack holds one kind.
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (int vessel = 0; vessel < 6; ++vessel) {
        SCOPED_TRACE(vessel);
        BJKChip* top = nullptr;
        for (eng::Ref* r : *stack) {
            auto* chip = static_cast<BJKChip*>(r);
            if (chip->getchipVessel() == vessel) top = chip;
        }
        ASSERT_NE(top, nullptr);
        int before = user->getcashDownAcount();
        int value = top->getchipValue();
        t.tap(top->getposition_Now());
        ASSERT_TRUE(t.runUntil([&] { return user->isSteady(); }));
        EXPECT_EQ(user->getcashDownAcount() - before, value);
    }
}

}  // namespace

namespace {

// After a hand the REBET button puts the last bet back with one tap, from any chips the
// stacks hold, and is not offered once they no longer hold it.
TEST(TableTapTargets, RebetPutsTheLastBetBackWhenTheStacksHoldIt) {
    TableScreens t;
    BJKGamePlayer* user = t.user();
    BJKGamePlayScene* table = t.table();
    auto waitForBetting = [&] {
        return t.runUntil([&] {
            return table->getisIntialNewHand() && !table->getisNewHand() &&
                   table->getisCanAllIn() && user->isSteady();
        });
    };
    ASSERT_TRUE(waitForBetting());
    EXPECT_FALSE(user->isRebetOffered());  // no hand yet
    // 10 + 5 + 10 on a lost hand: 18 against 19.
    t.stackShoe({10, 8, 10, 9});
    for (int value : {10, 5, 10}) {
        eng::Array* stack = user->getchips_UserCashList_Stack();
        for (std::size_t i = stack->count(); i-- > 0;) {
            auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
            if (chip->getchipValue() != value) continue;
            t.tap(chip->getposition_Now());
            break;
        }
        ASSERT_TRUE(t.runUntil([&] { return user->isSteady(); }));
    }
    ASSERT_EQ(user->getcashDownAcount(), 25);
    ASSERT_TRUE(t.runUntil([&] { return user->getisDealEnable() && user->isSteady(); }));
    t.tap(user->getdeal_Position());
    ASSERT_TRUE(t.stand());
    ASSERT_TRUE(t.runUntil([&] { return table->getisResultLayerShown(); }));
    table->existPress(nullptr);
    ASSERT_TRUE(waitForBetting());
    BJKClue* rebet = user->getclue_Rebet();
    ASSERT_TRUE(t.runUntil([&] { return rebet->node()->getOpacity() == 255; }, 120));
    t.screenshot("table-rebet");
    const int cash = user->getcashAcount();
    t.tap(centreOf(rebet));
    ASSERT_TRUE(t.runUntil([&] { return user->isSteady(); }));
    EXPECT_EQ(user->getcashDownAcount(), 25);
    EXPECT_EQ(user->getcashAcount(), cash - 25);
    EXPECT_FALSE(user->isRebetOffered());  // something is bet

    // Taken back it is offered again; with the cash gone from the stacks it is not.
    user->cashDownBackAll();
    ASSERT_TRUE(t.runUntil([&] { return user->isSteady(); }));
    user->chip_User_AccountRefresh();
    ASSERT_TRUE(user->isRebetOffered());
    user->getchips_UserCashList()->removeAllObjects();
    user->getchips_UserCashList_Stack()->removeAllObjects();
    user->chip_User_AccountRefresh();
    EXPECT_FALSE(user->isRebetOffered());
}

}  // namespace
