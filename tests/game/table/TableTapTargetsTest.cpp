// Taps where the table shows something, on the real pictures: the centre of every cue the
// player sees does what the cue says or nothing, and the top chip of every stack bets itself.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BJKChip.h"
#include "BJKClue.h"
#include "BJKGamePlayer.h"
#include "TableScreens.h"
#include "engine/Button.h"
#include "engine/Menu.h"

namespace {

// What a tap did.
enum class Act { Nothing, Hit, Stand, Double, Split, Insurance, Decline, Deal, Chips };

const char* actName(Act a) {
    switch (a) {
        case Act::Hit:
            return "hit";
        case Act::Stand:
            return "stand";
        case Act::Double:
            return "double";
        case Act::Split:
            return "split";
        case Act::Insurance:
            return "insurance";
        case Act::Decline:
            return "decline";
        case Act::Deal:
            return "deal";
        case Act::Chips:
            return "chips";
        default:
            return "nothing";
    }
}

// What the user's seat did since the hand was dealt to two cards.
Act outcomeOf(BJKGamePlayer* user) {
    if (user->getisInsurance()) return Act::Insurance;
    if (user->getisSplit()) return Act::Split;
    if (user->getisDouble()) return Act::Double;
    if (user->getpokerCardList_Deal()->count() > 2) return Act::Hit;
    if (user->getisStand()) return Act::Stand;
    return Act::Nothing;
}

eng::Point centreOf(BJKClue* clue) {
    eng::Rect box = clue->node()->boundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

struct CueCase {
    const char* cue;
    std::vector<int> shoe;  // user, user, dealer's up card, hole card
    Act expected;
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
        {"hit", {7, 7, 10, 9}, Act::Hit},
        {"stand", {7, 7, 10, 9}, Act::Stand},
        {"double", {7, 7, 10, 9}, Act::Double},
        {"split", {7, 7, 10, 9}, Act::Split},
        {"bet amount", {7, 7, 10, 9}, Act::Nothing},
        {"hand total", {7, 7, 10, 9}, Act::Nothing},
        {"insurance", {10, 9, 1, 9}, Act::Insurance},
        {"hand total", {10, 9, 1, 9}, Act::Nothing},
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
        if (c.expected == Act::Insurance) t.screenshot("table-insurance-offer");
        eng::Point at = centreOf(cue);
        ASSERT_TRUE(cue->isSeenAt(at));
        t.tap(at);
        t.runUntil([&] { return user->isSteady(); }, 120);
        EXPECT_STREQ(actName(outcomeOf(user)), actName(c.expected));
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

namespace {

// --- The whole table, point by point: in each phase of a hand a tap on any point does what
// the picture there says, or nothing where nothing that acts is shown.

// Whether the node's picture covers the point as drawn (placed, turned and scaled).
bool drawnAt(eng::Node* node, const eng::Point& at) {
    if (!node || !node->isVisible() || node->getOpacity() == 0) return false;
    const eng::Point local = node->convertToNodeSpace(at);
    const eng::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool cueDrawnAt(BJKClue* clue, const eng::Point& at) {
    return clue && clue->getisActive() && drawnAt(clue->node(), at);
}

bool cueShown(BJKClue* clue) {
    return clue && clue->getisActive() && clue->node()->getOpacity() > 0;
}

// A chip is round: the point lies within the circle of its picture.
bool chipDrawnAt(BJKChip* chip, const eng::Point& at) {
    eng::Node* sprite = chip->getchipSprite();
    if (!sprite || !sprite->isVisible()) return false;
    const eng::Rect box = sprite->boundingBox();
    const eng::Point centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    return at.distance(centre) < box.size.width / 2;
}

// The back button, the money box and the promotion buttons take their touches themselves.
bool onOwnButton(BJKGamePlayScene* table, const eng::Point& at) {
    for (eng::Node* item : table->getgameMenu()->getChildren()) {
        if (drawnAt(item, at)) return true;
    }
    for (eng::Node* child : table->getChildren()) {
        if (dynamic_cast<eng::Button*>(child) && drawnAt(child, at)) return true;
    }
    return false;
}

// What a tap at the point may do, by what is drawn there (several things where pictures
// overlap): a button what it says, the cards of the hand in play stand while STAND shows,
// chips move while betting is open, anything else drawn nothing, and the bare felt hits
// while HIT shows.
std::set<Act> shownAt(BJKGamePlayScene* table, const eng::Point& at) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    BJKGamePlayer* dealer = table->getgamePlayer_Dealer();
    std::set<Act> acts;
    const std::pair<BJKClue*, Act> buttons[] = {
        {user->getclue_Hit(), Act::Hit},
        {user->getclue_Stand(), Act::Stand},
        {user->getclue_Double(), Act::Double},
        {user->getclue_Split(), Act::Split},
        {user->getclue_Insurance(), Act::Insurance},
        {user->getclue_Decline(), Act::Decline},
        {user->getclue_Deal(), Act::Deal},
        {user->getclue_Rebet(), Act::Chips},
    };
    for (const auto& [clue, act] : buttons) {
        if (cueDrawnAt(clue, at)) acts.insert(act);
    }
    for (BJKClue* clue : {user->getclue_PlaceYourBets(), user->getclue_BetChipValue(),
                          user->getclue_CardNumberValue(), user->getclue_InsuranceChipValue(),
                          user->getclue_ShowMinBets_Sprite(), user->getclue_ShowMinBets_Number(),
                          dealer->getclue_CardNumberValue()}) {
        if (cueDrawnAt(clue, at)) acts.insert(Act::Nothing);
    }
    eng::Array* playing = user->currentCardListArray();
    for (eng::Array* hand : {user->getpokerCardList_Deal(), user->getpokerCardList_Deal_Extend(),
                             dealer->getpokerCardList_Deal()}) {
        for (eng::Ref* r : *hand) {
            if (!drawnAt(static_cast<BJKPokerCard*>(r)->getcardSprite(), at)) continue;
            acts.insert(hand == playing && cueShown(user->getclue_Stand()) ? Act::Stand
                                                                           : Act::Nothing);
        }
    }
    const bool betting = table->getisIntialNewHand() && !table->getisNewHand();
    for (eng::Array* chips :
         {user->getchips_UserCashList(), user->getchips_UserCashDownList(),
          user->getchips_UserCashDownList_Extend(), user->getchips_UserCashDownList_Insurance()}) {
        for (eng::Ref* r : *chips) {
            if (chipDrawnAt(static_cast<BJKChip*>(r), at)) {
                acts.insert(betting ? Act::Chips : Act::Nothing);
            }
        }
    }
    if (drawnAt(table->getshoeSprite(), at)) acts.insert(Act::Nothing);
    for (eng::Node* child : table->getChildren()) {
        const std::string& name = child->getName();
        const bool fixture =
            name == "shoeNotch" || name == "insuranceCountdown" || name == "evenMoneyCaption";
        if (fixture && drawnAt(child, at)) acts.insert(Act::Nothing);
    }
    if (acts.empty()) acts.insert(cueShown(user->getclue_Hit()) ? Act::Hit : Act::Nothing);
    return acts;
}

// Taps the point and reads what the seat chose; the choice is carried out only on the next
// frame, so it is undone before that.
Act tapAndUndo(TableScreens& t, const eng::Point& at, int bet) {
    BJKGamePlayer* user = t.user();
    const bool everDone = user->getisEverDone();
    const bool answered = user->getUserCheckedInsurance();
    const std::size_t cash = user->getchips_UserCashList()->count();
    probes::tapAt(at);
    Act act = Act::Nothing;
    if (user->getisHitDone()) act = Act::Hit;
    if (user->getisStandDone()) act = Act::Stand;
    if (user->getisDoubleDone()) act = Act::Double;
    if (user->getisSplitDone()) act = Act::Split;
    if (user->getisInsuranceDone()) act = Act::Insurance;
    if (user->getisDealDone()) act = Act::Deal;
    if (!answered && user->getUserCheckedInsurance() && !user->getisInsuranceDone())
        act = Act::Decline;
    if (user->getchips_UserCashList()->count() != cash) act = Act::Chips;
    if (act == Act::Nothing) return act;

    for (auto set : {&BJKGamePlayer::setisHitDone, &BJKGamePlayer::setisStandDone,
                     &BJKGamePlayer::setisDoubleDone, &BJKGamePlayer::setisSplitDone,
                     &BJKGamePlayer::setisInsuranceDone, &BJKGamePlayer::setisDealDone}) {
        (user->*set)(false);
    }
    user->setisEverDone(everDone);
    user->setUserCheckedInsurance(answered);  // a new offer, its timer started afresh
    t.frame();                                // the cues the tap reset show again
    if (act == Act::Chips) {
        user->cashDownBackAll();
        EXPECT_TRUE(t.runUntil([&] { return user->isSteady(); }));
        if (bet > 0) {
            std::optional<eng::Point> chip = probes::pointOnChipOf(user, bet);
            EXPECT_TRUE(chip.has_value());
            if (chip) t.tap(*chip);
            EXPECT_TRUE(t.runUntil([&] { return user->isSteady(); }));
        }
    }
    return act;
}

struct Phase {
    const char* name;
    std::function<bool(TableScreens&)> reach;
    int bet;  // the chip on the bet spot while betting, put back after a tap moved chips
};

bool openForBetting(TableScreens& t) {
    return t.runUntil([&] {
        return t.table()->getisIntialNewHand() && t.table()->getisCanAllIn() &&
               t.user()->isSteady();
    });
}

// A phase reached by dealing `shoe` on a bet of 25 and waiting until the seat's flag is set.
std::function<bool(TableScreens&)> dealtUntil(std::vector<int> shoe,
                                              bool (BJKGamePlayer::*flag)() const) {
    return [shoe, flag](TableScreens& t) {
        t.stackShoe(shoe);
        return t.betAndDeal(25) && t.runUntil([&] { return (t.user()->*flag)(); });
    };
}

// Both seats and every cue at rest: nothing fades in or out while the table is walked.
bool atRest(TableScreens& t) {
    BJKGamePlayer* user = t.user();
    BJKGamePlayer* dealer = t.table()->getgamePlayer_Dealer();
    auto fading = [](BJKClue* clue) {
        const int alpha = clue->node() ? clue->node()->getOpacity() : 0;
        return clue->getisActive() && clue->getclueAnimationType() == CLUE_ANIMATION_FADE &&
               alpha > 0 && alpha < 255;
    };
    return t.runUntil([&] {
        if (!user->isSteady() || !dealer->isSteady()) return false;
        for (BJKClue* clue :
             {user->getclue_Deal(), user->getclue_Rebet(), user->getclue_Split(),
              user->getclue_Insurance(), user->getclue_Decline(), user->getclue_BetChipValue(),
              user->getclue_CardNumberValue(), dealer->getclue_CardNumberValue()}) {
            if (fading(clue)) return false;
        }
        return true;
    });
}

TEST(TableTapTargets, EveryPointOfTheTableDoesWhatIsShownThereInEachPhase) {
    const Phase phases[] = {
        {"betting, nothing bet", [](TableScreens& t) { return openForBetting(t); }, 0},
        {"betting, 25 bet",
         [](TableScreens& t) {
             if (!openForBetting(t)) return false;
             t.tap(*probes::pointOnChipOf(t.user(), 25));
             return t.runUntil([&] { return t.user()->getisDealEnable(); });
         },
         25},
        {"a pair of 8s against a 10", dealtUntil({8, 8, 10, 9}, &BJKGamePlayer::getisSplitClueShow),
         0},
        {"the insurance offer", dealtUntil({10, 9, 1, 9}, &BJKGamePlayer::getisInsuranceClueShow),
         0},
        {"even money: a blackjack against an ace",
         dealtUntil({1, 13, 1, 9}, &BJKGamePlayer::getisInsuranceClueShow), 0},
        {"after a split, the first hand",
         [](TableScreens& t) {
             t.stackShoe({8, 8, 10, 9, 3, 2});
             if (!t.betAndDeal(25) || !t.runUntil([&] { return t.user()->getisSplitClueShow(); }))
                 return false;
             t.tap(t.user()->getsplit_Position());
             return t.runUntil([&] {
                 return t.user()->getpokerCardList_Deal()->count() == 2 &&
                        t.user()->getpokerCardList_Deal_Extend()->count() == 1 &&
                        t.user()->getisStandClueShow();
             });
         },
         0},
        {"the dealer's turn",
         [](TableScreens& t) {
             t.stackShoe({10, 8, 10, 6, 10});
             return t.betAndDeal(25) && t.stand() &&
                    t.runUntil([&] { return t.table()->isUserAllStand(); });
         },
         0},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        TableScreens t;
        // The flashing buttons show from their first frame, so that each shows again at once
        // after a tap that was undone.
        const int clueDelay = tableServices::config()->getClueDelay();
        tableServices::config()->setClueDelay(1);
        ASSERT_TRUE(phase.reach(t));
        ASSERT_TRUE(atRest(t));
        std::string shot = std::string("table-taps-") + phase.name;
        for (char& c : shot) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        t.screenshot(shot);
        int walked = 0;
        // Half-unit points: none lies on the edge of a picture, where rounding decides.
        for (float y = 5.5f; y < 480; y += 12) {
            for (float x = 5.5f; x < 800; x += 12) {
                const eng::Point at(x, y);
                if (onOwnButton(t.table(), at)) continue;
                const std::set<Act> shown = shownAt(t.table(), at);
                const Act did = tapAndUndo(t, at, phase.bet);
                ++walked;
                EXPECT_TRUE(shown.count(did)) << "(" << x << ", " << y << ") did " << actName(did)
                                              << ", shows " << actName(*shown.begin());
                if (did != Act::Nothing) {
                    ASSERT_TRUE(atRest(t));
                }
            }
        }
        EXPECT_GT(walked, 2000);
        tableServices::config()->setClueDelay(clueDelay);
    }
}

}  // namespace

namespace {

// NO answers the insurance offer at once; against a blackjack the offer is even money, which
// wins exactly the bet whatever the dealer holds, and NO leaves the blackjack to be paid.
TEST(TableTapTargets, NoAnswersTheOfferAtOnceAndEvenMoneyWinsTheBetWhateverTheDealerHolds) {
    struct Case {
        const char* what;
        std::vector<int> shoe;  // user, user, dealer's ace, hole card
        bool take;
        int net;  // on a bet of 10
    } cases[] = {
        {"even money, dealer blackjack", {1, 13, 1, 13}, true, 10},
        {"even money, no dealer blackjack", {1, 13, 1, 9}, true, 10},
        {"blackjack declined, no dealer blackjack", {1, 13, 1, 9}, false, 15},
        {"blackjack declined, dealer blackjack", {1, 13, 1, 13}, false, 0},
        {"19 declined, 19 against 20", {10, 9, 1, 9}, false, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableScreens t;
        BJKGamePlayScene* table = t.table();
        BJKGamePlayer* user = t.user();
        ASSERT_TRUE(t.runUntil([&] { return table->getisCanAllIn() && user->isSteady(); }));
        const int cash = user->getcashAcount();
        t.stackShoe(c.shoe);
        ASSERT_TRUE(t.betAndDeal(10));
        BJKClue* answer = c.take ? user->getclue_Insurance() : user->getclue_Decline();
        ASSERT_TRUE(t.runUntil([&] { return answer->node()->getOpacity() == 255; }));
        t.tap(centreOf(answer));
        EXPECT_TRUE(user->getUserCheckedInsurance());
        EXPECT_EQ(user->getisInsurance(), c.take);
        if (!c.take && c.shoe[0] != 1) {
            // The hand is played on at once, not when the offer would have run out.
            EXPECT_TRUE(t.runUntil([&] { return user->getisStandEnable(); }, 30));
            ASSERT_TRUE(t.stand());
        }
        ASSERT_TRUE(t.runUntil([&] { return table->getisResultLayerShown(); }));
        table->existPress(nullptr);
        ASSERT_TRUE(t.runUntil([&] {
            return table->getisIntialNewHand() && !table->getisNewHand() &&
                   table->getisCanAllIn() && user->isSteady();
        }));
        EXPECT_EQ(user->getcashAcount() - cash, c.net);
    }
}

// The offer's countdown goes the frame after the offer is answered, bought or declined, and
// does not come back: the answer stops the offer's timer.
TEST(TableTapTargets, AnAnsweredInsuranceOfferStopsItsCountdown) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "bought" : "declined");
        TableScreens t;
        BJKGamePlayScene* table = t.table();
        BJKGamePlayer* user = t.user();
        ASSERT_TRUE(t.runUntil([&] { return table->getisCanAllIn() && user->isSteady(); }));
        t.stackShoe({10, 8, 1, 9, 10});
        ASSERT_TRUE(t.betAndDeal(10));
        BJKClue* answer = take ? user->getclue_Insurance() : user->getclue_Decline();
        ASSERT_TRUE(t.runUntil([&] { return answer->node()->getOpacity() == 255; }));
        eng::Node* countdown = nullptr;
        for (eng::Node* child : table->getChildren()) {
            if (child->getName() == "insuranceCountdown") countdown = child;
        }
        ASSERT_NE(countdown, nullptr);
        EXPECT_TRUE(countdown->isVisible());
        t.tap(centreOf(answer));
        t.frame();
        for (int frame = 0; frame < 360; ++frame) {
            ASSERT_FALSE(countdown->isVisible()) << frame;
            t.frame();
        }
        // Bought insurance stays bought: no timer ran out on it.
        EXPECT_EQ(user->getisInsurance(), take);
    }
}

}  // namespace
