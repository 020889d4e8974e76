// Touches while something covers the table are never lost: an announcement closes on the
// touch, which goes on to what it touched; a touch on the reshuffle ends it once it has shown
// for a second.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BJKGamePlayer.h"
#include "TableScreens.h"
#include "engine/MenuItem.h"

namespace {

bool openForBetting(TableScreens& t) {
    return t.runUntil([&] {
        return t.table()->getisIntialNewHand() && t.table()->getisCanAllIn() &&
               t.user()->isSteady();
    });
}

TEST(TableHeldInput, AnAnnouncementClosesOnTheTouchThatGoesOnToWhatItTouched) {
    struct Case {
        const char* what;
        bool unlock;  // the casino-unlocked pop-up, else the win shine
        bool deal;    // the touch is on DEAL, else on a chip of 25
    } cases[] = {
        {"win shine, chip", false, false},
        {"win shine, DEAL", false, true},
        {"casino unlocked, chip", true, false},
        {"casino unlocked, DEAL", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableScreens t;
        BJKGamePlayScene* table = t.table();
        BJKGamePlayer* user = t.user();
        ASSERT_TRUE(openForBetting(t));
        if (c.deal) {
            t.tap(*probes::pointOnChipOf(user, 10));
            ASSERT_TRUE(t.runUntil([&] { return user->getisDealEnable() && user->isSteady(); }));
        }
        if (c.unlock) {
            table->showUnLockLayer(2);
        } else {
            table->showWinShineLayer(WIN_SHINE_Won_1);
        }
        // The table under it is shown as it is, DEAL included.
        for (int i = 0; i < 20; ++i) t.frame();
        ASSERT_TRUE(table->getunLockLayer() || table->getwinShineLayer());
        if (c.deal) {
            ASSERT_TRUE(user->getclue_Deal()->isSeenAt(user->getdeal_Position()));
            t.screenshot(c.unlock ? "table-deal-under-unlock" : "table-deal-under-win-shine");
        }
        const int bet = user->getcashDownAcount();
        t.tap(c.deal ? user->getdeal_Position() : *probes::pointOnChipOf(user, 25));
        EXPECT_EQ(table->getunLockLayer(), nullptr);
        EXPECT_EQ(table->getwinShineLayer(), nullptr);
        EXPECT_FALSE(table->getisUnLockShow() || table->getisAchievementLayerPop());
        if (c.deal) {
            EXPECT_TRUE(t.runUntil([&] { return table->getisNewHand(); }, 3));
        } else {
            ASSERT_TRUE(t.runUntil([&] { return user->isSteady(); }));
            user->chip_User_AccountRefresh();
            EXPECT_EQ(user->getcashDownAcount(), bet + 25);
        }
    }
}

// The shoe runs low between hands: the reshuffle opens with the shoe already full. A touch
// in its first second ends it when that second is over; a later one ends it at once.
TEST(TableHeldInput, ATouchOnTheReshuffleEndsItAfterItsFirstSecond) {
    struct Case {
        int touchAt;  // frames after the overlay opened
        int endsAt;
    } cases[] = {{10, 60}, {59, 60}, {120, 120}, {400, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touchAt);
        TableScreens t;
        BJKGamePlayScene* table = t.table();
        tableServices::config()->setRecycleCardsCountLeft(400);
        ASSERT_TRUE(t.runUntil([&] { return table->getshuffleLayer() != nullptr; }));
        EXPECT_EQ(table->getpokerCardList_NotDeal()->count(), 312u);
        int frames = 0;
        for (; frames < c.touchAt; ++frames) t.frame();
        probes::tapAt(probes::kOverlayTap);
        while (table->getshuffleLayer() && frames < 1000) {
            t.frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.endsAt, 1);
        EXPECT_FALSE(table->getisShowLayer());
        EXPECT_TRUE(table->getshoeSprite()->isVisible());
        EXPECT_TRUE(table->getbackItem()->isEnabled());
        // The table is open for betting again, DEAL waiting for a bet.
        ASSERT_TRUE(openForBetting(t));
        if (c.touchAt == 10) t.screenshot("table-after-reshuffle-ended");
    }
}

}  // namespace
