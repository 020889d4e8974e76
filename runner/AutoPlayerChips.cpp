// The bot and the chip economy: broke, it waits on the broke layer until the free-chips hour
// is up and the countdown opens a new table (headless the hour is 216,000 quick frames), or,
// when the shop answers at once, taps the buy button and is sent home with its chips. Each
// grant of free chips and each purchase credited gets a line.
#include <iostream>

#include "AutoPlayer.h"
#include "BJKBrokeLayer.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "engine/MenuItem.h"

namespace desktop {

bool AutoPlayer::brokeLayerStep(BJKBrokeLayer* layer) {
    // Waiting out the hour is no stall of the table, and whichever way the layer is left, the
    // bot finds its way back to a table.
    framesSinceHand_ = 0;
    opened_ = false;
    if (buysChips_ && !buyTapped_ && layer->getbuyChipsItem()) {
        buyTapped_ = true;
        probes::tapNode(layer->getbuyChipsItem());
    }
    return true;
}

void AutoPlayer::noteChipsFromOutside() {
    GameStatistics* statistics = GameApplication::getInstance()->getGameStatistics();
    const int bonus = statistics->getChipsBonusAmount();
    const int waiting = statistics->getChipsBuyNow();
    if (bonusAmount_ && bonus > *bonusAmount_) {
        out_ << "free chips: +" << bonus - *bonusAmount_ << ", cash " << statistics->getCash()
             << "\n"
             << std::flush;
    }
    if (boughtWaiting_ && waiting > *boughtWaiting_) {
        out_ << "bought chips: +" << waiting - *boughtWaiting_ << ", cash " << statistics->getCash()
             << "\n"
             << std::flush;
        buyTapped_ = false;
    }
    bonusAmount_ = bonus;
    boughtWaiting_ = waiting;
}

}  // namespace desktop
