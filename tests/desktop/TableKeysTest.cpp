#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AutoPlayerTestSupport.h"
#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlayer.h"
#include "GameResult.h"
#include "TableKeys.h"
#include "engine/Director.h"

namespace {

void frame() {
    eng::Director::getInstance()->mainLoop();
}

bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

using desktop::TableKey;

bool press(TableKey::Action action, int stack = 0) {
    return desktop::pressTableKey(TableKey{action, stack});
}

// Presses the key once a frame until the table takes what it stands for.
bool pressUntil(TableKey::Action action, const std::function<bool()>& taken, int stack = 0) {
    return runUntil([&] {
        if (!taken()) press(action, stack);
        return taken();
    });
}

// The seat's flag of a decision chosen and not yet carried out.
bool (BJKGamePlayer::*doneFlag(TableKey::Action action))() const {
    switch (action) {
        case TableKey::Hit:
            return &BJKGamePlayer::getisHitDone;
        case TableKey::Stand:
            return &BJKGamePlayer::getisStandDone;
        case TableKey::Double:
            return &BJKGamePlayer::getisDoubleDone;
        case TableKey::Split:
            return &BJKGamePlayer::getisSplitDone;
        case TableKey::Insurance:
            return &BJKGamePlayer::getisInsuranceDone;
        case TableKey::Decline:
            return &BJKGamePlayer::getUserCheckedInsurance;
        default:
            return &BJKGamePlayer::getisDealDone;
    }
}

// The runner's key codes (SDL's: a letter or digit is its lower-case character).
TEST(TableKeys, KeyCodes) {
    struct Case {
        int code;
        TableKey::Action action;
        int stack;
    };
    for (const Case& c :
         {Case{' ', TableKey::Deal, 0}, Case{'\r', TableKey::Deal, 0}, Case{'h', TableKey::Hit, 0},
          Case{'s', TableKey::Stand, 0}, Case{'d', TableKey::Double, 0},
          Case{'p', TableKey::Split, 0}, Case{'i', TableKey::Insurance, 0},
          Case{'n', TableKey::Decline, 0}, Case{'r', TableKey::Rebet, 0},
          Case{'1', TableKey::Chip, 1}, Case{'6', TableKey::Chip, 6}}) {
        std::optional<TableKey> key = desktop::tableKeyOf(c.code);
        ASSERT_TRUE(key) << c.code;
        EXPECT_EQ(key->action, c.action) << c.code;
        EXPECT_EQ(key->stack, c.stack) << c.code;
    }
    for (int code : {'7', '0', 'x', 'H'}) EXPECT_FALSE(desktop::tableKeyOf(code)) << code;
}

// A hand played by keys alone, from the first-play help to the closed result: each key
// touches its control where the table shows it, and nothing where it does not.
TEST(TableKeys, AHandPlayedByKeys) {
    struct Case {
        const char* name;
        std::vector<int> shoe;               // user, user, dealer up, dealer hole, then the draws
        std::vector<TableKey::Action> keys;  // after the bet and the deal
        BlackJackGameResult result;
        bool doubled, split, insured;
    };
    const Case cases[] = {
        {"hit then stand",
         {10, 2, 10, 7, 5},
         {TableKey::Hit, TableKey::Stand},
         GameResult_Push,
         false,
         false,
         false},
        {"double", {5, 6, 10, 7, 10}, {TableKey::Double}, GameResult_Win, true, false, false},
        {"split",
         {8, 8, 10, 7, 10, 10},
         {TableKey::Split, TableKey::Stand, TableKey::Stand},
         GameResult_Win,
         false,
         true,
         false},
        {"insurance", {10, 9, 1, 13}, {TableKey::Insurance}, GameResult_Lose, false, false, true},
        {"insurance declined",
         {10, 9, 1, 9},
         {TableKey::Decline, TableKey::Stand},
         GameResult_Lose,
         false,
         false,
         false},
    };
    autoplayTest::AssetsApplication app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BJKGamePlayScene* table = autoplayTest::openTable(1, 9);
        BJKGamePlayer* user = table->getgamePlayer_User();
        autoplayTest::stackShoe(table, c.shoe);
        ASSERT_TRUE(table->getisHelpShown());
        ASSERT_TRUE(pressUntil(TableKey::Deal, [&] { return !table->getisHelpShown(); }));
        ASSERT_TRUE(runUntil([&] { return table->getisCanAllIn() && user->isSteady(); }));

        // Betting: no decision key touches anything, and Deal waits for a bet.
        for (TableKey::Action action :
             {TableKey::Hit, TableKey::Stand, TableKey::Double, TableKey::Split,
              TableKey::Insurance, TableKey::Decline, TableKey::Rebet, TableKey::Deal}) {
            EXPECT_FALSE(press(action)) << action;
        }
        auto bet = [&] { return user->chips_GetUserCash(user->getchips_UserCashDownList()); };
        auto topOfStack = [&](int vessel) {
            eng::Array* stack = user->getchips_UserCashList_Stack();
            for (std::size_t i = stack->count(); i-- > 0;) {
                auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
                if (chip->getchipVessel() == vessel) return chip->getchipValue();
            }
            return 0;
        };
        const int chip = topOfStack(2);
        ASSERT_GT(chip, 0);
        ASSERT_TRUE(pressUntil(
            TableKey::Chip, [&] { return bet() == chip; }, 3));
        ASSERT_TRUE(runUntil([&] { return user->isSteady(); }));
        ASSERT_TRUE(pressUntil(TableKey::Deal, [&] { return table->getisNewHand(); }));
        // In play the chip keys and Deal touch nothing (a tap there would be a hit).
        EXPECT_FALSE(press(TableKey::Chip, 1));
        EXPECT_FALSE(press(TableKey::Deal));

        for (TableKey::Action action : c.keys) {
            SCOPED_TRACE(action);
            ASSERT_TRUE(pressUntil(action, [&] { return (user->*doneFlag(action))(); }));
            frame();
        }
        // Each result is closed by Space; the hand ends.
        ASSERT_TRUE(runUntil([&] {
            if (table->getisResultLayerShown()) press(TableKey::Deal);
            return !table->getisNewHand();
        }));
        GameResult* result = table->getgameResult();
        EXPECT_EQ(result->getResult(), c.result);
        EXPECT_EQ(result->getIsDouble(), c.doubled);
        EXPECT_EQ(result->getIsSplit(), c.split);
        EXPECT_EQ(result->getIsInsurance(), c.insured);
        EXPECT_EQ(result->getCashDown(), c.doubled ? 2 * chip : chip);
        // R bets the same again once betting opens.
        ASSERT_TRUE(runUntil([&] { return table->getisCanAllIn() && user->isSteady(); }));
        ASSERT_TRUE(pressUntil(TableKey::Rebet, [&] { return bet() == chip; }));
    }
    eng::Director::reset();
}

// Every key pressed during the reshuffle asks it to end, as a tap on it does: the first one
// ends it once it has shown for a second, and the next hand's keys work at once.
TEST(TableKeys, AKeyDuringTheReshuffleEndsItAfterItsFirstSecond) {
    autoplayTest::AssetsApplication app;
    BJKGamePlayScene* table = autoplayTest::openTable(1, 9);
    ASSERT_TRUE(pressUntil(TableKey::Deal, [&] { return !table->getisHelpShown(); }));
    tableServices::config()->setRecycleCardsCountLeft(400);
    ASSERT_TRUE(runUntil([&] { return table->getshuffleLayer() != nullptr; }));
    EXPECT_TRUE(press(TableKey::Hit));
    int frames = 0;
    while (table->getshuffleLayer() && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);
    BJKGamePlayer* user = table->getgamePlayer_User();
    ASSERT_TRUE(runUntil([&] { return table->getisCanAllIn() && user->isSteady(); }));
    const int before = user->chips_GetUserCash(user->getchips_UserCashDownList());
    EXPECT_TRUE(press(TableKey::Chip, 1));
    EXPECT_GT(user->chips_GetUserCash(user->getchips_UserCashDownList()), before);
    eng::Director::reset();
}

}  // namespace
