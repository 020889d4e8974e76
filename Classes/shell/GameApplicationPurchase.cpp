// The application's side of chip purchases: the host reports a completed purchase and the
// pending gift count; the chips themselves reach the table when it next opens in normal play.
#include "ChipTracking.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "engine/Log.h"

namespace {

// Opens every casino whose unlock count the cash has reached; a casino stays open for good.
void unlockCasinos(GameStatistics* statistics, const Config& config) {
    const int cash = statistics->getCash();
    if (!statistics->isDeskUnlocked(1) && cash >= 0) statistics->setDeskUnlocked(1, true);
    for (int desk = 2; desk <= 7; ++desk) {
        if (!statistics->isDeskUnlocked(desk) && cash >= config.getUnlockChipsCount(desk)) {
            statistics->setDeskUnlocked(desk, true);
        }
    }
}

}  // namespace

void GameApplication::nativePaySuccess(int chips, const std::string& orderId,
                                       const std::string& goodsId) {
    eng::log("purchase completed: %d chips, order %s, goods %s", chips, orderId.c_str(),
             goodsId.c_str());
    const int credited = chips < 0 ? 0 : chips;
    GameStatistics* statistics = statistics_;
    statistics->setChipsBuyNow(Config::saturatingAdd(statistics->getChipsBuyNow(), credited));
    statistics->setCash(Config::saturatingAdd(statistics->getCash(), credited));
    if (statistics->getBestCash() < statistics->getCash()) {
        statistics->setBestCash(statistics->getCash());
    }
    unlockCasinos(statistics, *config_);
    // Saved once the purchase has changed everything it changes: a process ended right after
    // it keeps the chips, the best cash and the casinos they opened.
    GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                              statistics->toString()->getString());
    isChipsUpdated_ = 1;
    chipTracking::reportPurchase(orderId, goodsId, credited, statistics->getCash());
}

void GameApplication::nativeWapGoodsItemNumber(int count) {
    goodsItemNumber_ = count;
}
