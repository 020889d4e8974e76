#pragma once
// Opens the table headless with a stacked shoe and given chips, feeds touches and steps
// frames until a condition holds.
#include <functional>
#include <memory>
#include <vector>

#include "BJKGamePlayScene.h"
#include "BJKGamePlayer.h"
#include "GameApplication.h"

// Puts cards of these ranks (1 ace .. 13 king) on top of the table's shoe, so that they are
// the next cards dealt, in this order.
void stackShoe(BJKGamePlayScene* table, const std::vector<int>& ranks);

// The table plays on the running application; without one, the harness makes and launches
// one of its own for the table's life, on the platform parts the test has installed.
class TableHarness {
public:
    // mode: GAME_MODE_NORMAL or GAME_MODE_TRAINING; desk: the casino of normal play.
    explicit TableHarness(GAME_MODE_INDEX mode = GAME_MODE_NORMAL, int desk = 1);
    ~TableHarness();

    BJKGamePlayScene* table() const { return table_; }
    BJKGamePlayer* user() const { return table_->getgamePlayer_User(); }
    BJKGamePlayer* dealer() const { return table_->getgamePlayer_Dealer(); }

    // The next cards dealt, in order, by rank (1 ace .. 13 king).
    void stackShoe(const std::vector<int>& ranks);
    // Replaces the user's chips by chips of these values.
    void giveChips(const std::vector<int>& values);

    void frame();
    // Steps frames until `done` holds; false when it still does not after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000);
    void tap(const eng::Point& at);
    void touchBegan(const eng::Point& at);
    void touchMoved(const eng::Point& at);
    void touchEnded(const eng::Point& at);

    // Waits for betting to open, bets cash chips of these values and deals.
    bool betAndDeal(const std::vector<int>& chipValues);
    bool betChip(int value);
    bool deal();
    // Waits until an action is enabled, then taps its button.
    bool hit();
    bool stand();
    bool doubleDown();
    bool split();
    bool insure();
    // Waits for the result overlay and closes it.
    bool confirmResult();
    // Waits until the next hand is open for betting.
    bool waitForBetting();
    int chipsOnTable() const;

    static const eng::Point kDealPoint, kHitPoint, kDoublePoint, kSplitPoint, kInsurancePoint;

private:
    std::unique_ptr<GameApplication> ownApplication_;
    BJKGamePlayScene* table_ = nullptr;
};
