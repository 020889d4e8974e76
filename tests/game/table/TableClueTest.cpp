// The seat's cues on a running table: when buttons, prompts and numbers appear, flash, fade
// and vanish, counted in frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BJKChip.h"
#include "BJKClue.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameAchievement.h"
#include "GameApplication.h"
#include "TableHarness.h"
#include "TableScreens.h"

namespace {

// Puts back the cue delay a test shortens on the process-wide configuration.
class TableClueTest : public ::testing::Test {
protected:
    // Cues, seats and tables reach the configuration through the application.
    GameApplication app_{GamePlatform{}};
    void TearDown() override { tableServices::config()->setClueDelay(clueDelay_); }
    const int clueDelay_ = tableServices::config()->getClueDelay();
};

int opacityOf(BJKClue* clue) {
    return clue->node()->getOpacity();
}

std::string textOf(BJKClue* clue) {
    return clue->getclueLabelTTF()->getString();
}

TEST_F(TableClueTest, HitAndStandStartFlashingOnTheDthFrameShown) {
    for (int d : {1, 2, 12}) {
        SCOPED_TRACE(d);
        tableServices::config()->setClueDelay(d);
        TableHarness h;
        h.giveChips({10, 10, 10});
        h.stackShoe({10, 6, 10, 8});
        ASSERT_TRUE(h.betAndDeal({10}));
        BJKClue* hit = h.user()->getclue_Hit();
        BJKClue* stand = h.user()->getclue_Stand();
        ASSERT_TRUE(h.runUntil([&] { return hit->getisActive(); }));
        int frames = 1;  // the first frame it is shown
        while (opacityOf(hit) == 0 && frames <= d) {
            h.frame();
            ++frames;
        }
        EXPECT_EQ(frames, d);
        // A flash starts at the bottom of its pulse, and Stand keeps step with Hit.
        EXPECT_EQ(opacityOf(hit), BJKClue::kFlashLowest);
        EXPECT_EQ(opacityOf(stand), BJKClue::kFlashLowest);

        int lowest = 255, highest = 0;
        for (int i = 0; i < 120; ++i) {
            h.frame();
            lowest = std::min(lowest, opacityOf(hit));
            highest = std::max(highest, opacityOf(hit));
        }
        EXPECT_EQ(highest, 255);
        EXPECT_GE(lowest, BJKClue::kFlashLowest);

        // Double is offered too, and in normal play it stays above everything on the table.
        BJKClue* doubleClue = h.user()->getclue_Double();
        ASSERT_TRUE(doubleClue->getisActive());
        eng::Node* button = doubleClue->node();
        for (eng::Node* sibling : button->getParent()->getChildren()) {
            if (sibling == button) continue;
            EXPECT_GT(button->getZOrder(), sibling->getZOrder());
        }
    }
}

TEST_F(TableClueTest, InsuranceOfferKeepsHitOffAndFadesWhenItCloses) {
    tableServices::config()->setClueDelay(1);
    TableHarness h;
    h.giveChips({25, 25, 10, 5, 1});
    h.stackShoe({10, 8, 1, 9});
    ASSERT_TRUE(h.betAndDeal({25}));
    BJKClue* hit = h.user()->getclue_Hit();
    BJKClue* insurance = h.user()->getclue_Insurance();
    // Hit is never offered before the insurance question; the offer's button fades in at the
    // fast speed.
    ASSERT_TRUE(h.runUntil([&] {
        EXPECT_EQ(opacityOf(hit), 0);
        return h.user()->getisInsuranceEnable();
    }));
    EXPECT_EQ(opacityOf(insurance), 250);

    h.frame();
    EXPECT_FALSE(hit->getisActive());
    EXPECT_EQ(opacityOf(hit), 0);
    EXPECT_EQ(opacityOf(insurance), 255);

    // The offer times out: the button fades out over two frames and stays active.
    ASSERT_TRUE(h.runUntil([&] { return opacityOf(insurance) < 255; }, 400));
    EXPECT_FALSE(h.user()->getisInsuranceEnable());
    EXPECT_EQ(opacityOf(insurance), 5);
    h.frame();
    EXPECT_EQ(opacityOf(insurance), 0);
    EXPECT_TRUE(insurance->getisActive());
}

TEST_F(TableClueTest, TapToBetWaitsForItsDelayAfterAHandAndGivesWayToDeal) {
    app_.getGameAchievement()->setIsShow_Won_1(true);  // no first-win badge over the prompt
    TableHarness h;
    h.giveChips({10, 10, 5});
    h.stackShoe({10, 9, 10, 8});
    ASSERT_TRUE(h.betAndDeal({10}));
    ASSERT_TRUE(h.stand());
    ASSERT_TRUE(h.confirmResult());

    BJKClue* prompt = h.user()->getclue_PlaceYourBets();
    ASSERT_TRUE(h.runUntil([&] { return prompt->getisActive(); }));
    int frames = 1;
    while (opacityOf(prompt) == 0 && frames <= 100) {
        h.frame();
        ++frames;
    }
    EXPECT_EQ(frames, tableServices::config()->getClueTapsToBet_Delay());
    h.frame();
    EXPECT_EQ(opacityOf(prompt), 255);

    ASSERT_TRUE(h.waitForBetting());
    ASSERT_TRUE(h.betChip(5));
    BJKClue* deal = h.user()->getclue_Deal();
    BJKClue* bet = h.user()->getclue_BetChipValue();
    EXPECT_EQ(opacityOf(prompt), 5);
    EXPECT_EQ(opacityOf(deal), 250);
    EXPECT_EQ(textOf(bet), "5");
    h.frame();
    EXPECT_EQ(opacityOf(prompt), 0);
    EXPECT_TRUE(prompt->getisActive());
    EXPECT_EQ(opacityOf(deal), 255);
    EXPECT_EQ(opacityOf(bet), 255);
}

TEST_F(TableClueTest, MinimumBetNoticeEndsAfterItsShowTimeWhileTheFlagStays) {
    const int desk = 4;
    TableHarness h(GAME_MODE_NORMAL, desk);
    h.giveChips({1, 5, 10});
    ASSERT_TRUE(h.waitForBetting());
    ASSERT_TRUE(h.betChip(1));
    ASSERT_TRUE(h.runUntil([&] { return h.user()->getisDealEnable() && h.user()->isSteady(); }));
    h.tap(TableHarness::kDealPoint);
    ASSERT_TRUE(h.user()->getisShowMinBetsClueShow());

    BJKClue* sign = h.user()->getclue_ShowMinBets_Sprite();
    BJKClue* number = h.user()->getclue_ShowMinBets_Number();
    EXPECT_EQ(textOf(number), std::to_string(tableServices::config()->getMinBet(desk)));
    int shown = 0;
    while (sign->getisActive() && shown <= 200) {
        EXPECT_TRUE(number->getisActive());
        EXPECT_GE(opacityOf(sign), 50);
        ++shown;
        h.frame();
    }
    EXPECT_EQ(shown, tableServices::config()->getShowMinBetsClueShow_ShowTime());
    EXPECT_GE(shown, 120);  // two seconds to read it
    EXPECT_TRUE(h.user()->getisShowMinBetsClueShow());
    EXPECT_FALSE(number->getisActive());
    EXPECT_EQ(opacityOf(sign), 0);
    EXPECT_EQ(opacityOf(number), 0);
}

// The hand's total as players read it: both counts while an ace counts 11 below 21.
TEST_F(TableClueTest, SoftTotalsShowBothCountsUntilTheAceMustCountOne) {
    struct Case {
        std::vector<int> cards;  // the user's two, then hits
        const char* shown;
    };
    const Case cases[] = {
        {{1, 6}, "7/17"},  {{1, 1}, "2/12"}, {{1, 6, 2}, "9/19"}, {{1, 6, 10}, "17"},
        {{1, 5, 5}, "21"}, {{10, 6}, "16"},  {{1, 13}, "21"},     {{2, 1, 1, 1}, "5/15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TableHarness h;
        std::vector<int> shoe = {c.cards[0], c.cards[1], 9, 9};
        shoe.insert(shoe.end(), c.cards.begin() + 2, c.cards.end());
        h.stackShoe(shoe);
        ASSERT_TRUE(h.betAndDeal({1}));
        for (std::size_t hit = 2; hit < c.cards.size(); ++hit) {
            ASSERT_TRUE(h.hit());
            ASSERT_TRUE(h.runUntil([&] {
                return h.user()->getpokerCardList_Deal()->count() == hit + 1 &&
                       h.user()->isSteady();
            }));
        }
        BJKClue* total = h.user()->getclue_CardNumberValue();
        ASSERT_TRUE(h.runUntil([&] { return h.user()->isSteady() && opacityOf(total) == 255; }));
        EXPECT_EQ(textOf(total), c.shown);
    }
}

// The dealer stands on every 17, so its soft hands show one total; a bust shows what the
// cards came to, for the player and the dealer alike.
TEST_F(TableClueTest, BustsAndTheDealersSoftHandsShowOneTotal) {
    struct Case {
        std::vector<int> shoe;  // the user's two, the dealer's two, then the cards drawn
        int hits;               // the user's hits before standing (or busting)
        const char* user;
        const char* dealer;  // nullptr: the dealer's total is not shown
    };
    const Case cases[] = {
        {{10, 8, 1, 6}, 0, "18", "17"},
        {{10, 9, 10, 6, 10}, 0, "19", "BUST 26"},
        {{10, 8, 1, 5, 1}, 0, "18", "17"},
        {{10, 6, 9, 7, 8}, 1, "BUST 24", nullptr},
        {{1, 5, 9, 7, 10, 9}, 2, "BUST 25", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        TableHarness h;
        h.stackShoe(c.shoe);
        ASSERT_TRUE(h.betAndDeal({1}));
        for (std::size_t hit = 1; hit <= static_cast<std::size_t>(c.hits); ++hit) {
            ASSERT_TRUE(h.hit());
            ASSERT_TRUE(
                h.runUntil([&] { return h.user()->getpokerCardList_Deal()->count() == 2 + hit; }));
        }
        if (c.hits == 0) {
            ASSERT_TRUE(h.stand());
        }
        ASSERT_TRUE(h.runUntil([&] { return h.user()->getisResultConfirmPop(); }));
        ASSERT_TRUE(h.runUntil([&] { return h.user()->isSteady() && h.dealer()->isSteady(); }));
        h.frame();
        BJKClue* userTotal = h.user()->getclue_CardNumberValue();
        BJKClue* dealerTotal = h.dealer()->getclue_CardNumberValue();
        EXPECT_EQ(textOf(userTotal), c.user);
        EXPECT_EQ(opacityOf(userTotal), 255);
        if (c.dealer) {
            EXPECT_EQ(textOf(dealerTotal), c.dealer);
            EXPECT_EQ(opacityOf(dealerTotal), 255);
        } else {
            EXPECT_EQ(opacityOf(dealerTotal), 0);
        }
    }
}

// The frame a dealer's card lands in already shows the total with it.
TEST_F(TableClueTest, TheDealersTotalFollowsACardInTheFrameItLands) {
    TableHarness h;
    h.stackShoe({10, 9, 10, 2, 3, 4});
    ASSERT_TRUE(h.betAndDeal({1}));
    ASSERT_TRUE(h.stand());
    BJKGamePlayer* dealer = h.dealer();
    BJKClue* total = dealer->getclue_CardNumberValue();
    ASSERT_TRUE(h.runUntil([&] { return opacityOf(total) == 255; }));
    EXPECT_EQ(textOf(total), "12");
    const std::pair<std::size_t, const char*> draws[] = {{2, "15"}, {3, "19"}};
    for (const auto& [index, next] : draws) {
        SCOPED_TRACE(next);
        eng::Array* hand = dealer->getpokerCardList_Deal();
        ASSERT_TRUE(h.runUntil([&, index = index] { return hand->count() > index; }));
        auto* card = static_cast<BJKPokerCard*>(hand->objectAtIndex(index));
        ASSERT_TRUE(
            h.runUntil([&] { return card->getposition_Now() == card->getposition_Target(); }));
        EXPECT_EQ(textOf(total), next);
    }
}

TEST_F(TableClueTest, DealerTotalHiddenUntilTheUserHasStood) {
    TableHarness h;
    h.giveChips({10, 10});
    h.stackShoe({10, 6, 10, 8});
    ASSERT_TRUE(h.betAndDeal({10}));
    BJKClue* dealerTotal = h.dealer()->getclue_CardNumberValue();
    BJKClue* userTotal = h.user()->getclue_CardNumberValue();
    ASSERT_TRUE(h.runUntil([&] {
        return h.user()->getisStandEnable() && h.user()->isSteady() && h.dealer()->isSteady();
    }));
    // Even with the hole card turned up early, the user is still deciding.
    h.dealer()->showCards(h.dealer()->getpokerCardList_Deal());
    for (int i = 0; i < 60; ++i) {
        h.frame();
        ASSERT_EQ(opacityOf(dealerTotal), 0) << i;
    }
    EXPECT_EQ(textOf(userTotal), "16");
    EXPECT_EQ(opacityOf(userTotal), 255);

    ASSERT_TRUE(h.stand());
    ASSERT_TRUE(h.runUntil([&] { return opacityOf(dealerTotal) == 255; }));
    EXPECT_EQ(textOf(dealerTotal), "18");
    ASSERT_TRUE(h.confirmResult());
    ASSERT_TRUE(h.waitForBetting());
    EXPECT_EQ(opacityOf(dealerTotal), 0);
}

// The minimum-bet notice on the real pictures: its figure lies inside the bubble.
TEST(TableClueScreens, MinimumBetNoticeHoldsItsFigure) {
    TableScreens t(GAME_MODE_NORMAL, 4);
    BJKGamePlayer* user = t.user();
    ASSERT_TRUE(t.runUntil([&] {
        return t.table()->getisIntialNewHand() && t.table()->getisCanAllIn() && user->isSteady();
    }));
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = stack->count(); i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (chip->getchipValue() != 1) continue;
        t.tap(chip->getposition_Now());
        break;
    }
    ASSERT_TRUE(t.runUntil([&] { return user->getisDealEnable() && user->isSteady(); }));
    t.tap(user->getdeal_Position());
    BJKClue* sign = user->getclue_ShowMinBets_Sprite();
    BJKClue* number = user->getclue_ShowMinBets_Number();
    ASSERT_TRUE(t.runUntil([&] { return opacityOf(sign) == 255; }, 60));
    t.screenshot("table-minimum-bet");
    eng::Rect pill = sign->node()->boundingBox();
    eng::Rect figure = number->node()->boundingBox();
    EXPECT_EQ(textOf(number), "25");
    EXPECT_GE(figure.origin.x, pill.origin.x);
    EXPECT_LE(figure.origin.x + figure.size.width, pill.origin.x + pill.size.width);
    EXPECT_GE(figure.origin.y, pill.origin.y);
    EXPECT_LE(figure.origin.y + figure.size.height, pill.origin.y + pill.size.height);
}

}  // namespace

namespace {

int colourDistance(const eng::Color4B& a, const eng::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The decision buttons and the hand's numbers on the real pictures: each button covers the
// felt where it stands once it is offered.
TEST(TableClueScreens, DecisionButtonsAndNumbersShowOnTheTable) {
    TableScreens t;
    t.stackShoe({10, 6, 10, 8});
    ASSERT_TRUE(t.runUntil([&] { return t.user()->isSteady(); }));
    BJKGamePlayer* user = t.user();
    std::vector<eng::Point> buttons = {user->gethit_Position(), user->getdouble_Position()};
    auto pixelAt = [](const eng::Image& image, const eng::Point& p) {
        return image.getPixel(static_cast<int>(p.x), 480 - static_cast<int>(p.y));
    };
    eng::Image before = t.render();

    ASSERT_TRUE(t.betAndDeal(25));
    BJKClue* hit = user->getclue_Hit();
    ASSERT_TRUE(t.runUntil([&] { return hit->getisActive() && opacityOf(hit) == 255; }));
    eng::Image image = t.screenshot("table-cues-decision");
    for (const eng::Point& at : buttons) {
        EXPECT_GT(colourDistance(pixelAt(before, at), pixelAt(image, at)), 60)
            << at.x << "," << at.y;
    }
    EXPECT_EQ(textOf(user->getclue_CardNumberValue()), "16");
    EXPECT_EQ(textOf(user->getclue_BetChipValue()), "25");
}

}  // namespace
