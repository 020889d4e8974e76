// GameApplication: a purchase completed by the host.
#include <algorithm>
#include <string>

#include "Config.h"
#include "GameApplication.h"
#include "engine/Log.h"

namespace {
const char* const kStatisticsKey = "Game_Statistics";
}

void GameApplication::nativePaySuccess(int chips, const std::string& orderId,
                                       const std::string& goodsId) {
    eng::log("pay success: %d chips, order %s, goods %s", chips, orderId.c_str(), goodsId.c_str());
    const int credited = std::max(chips, 0);
    GameStatistics* stats = statistics_;
    stats->setChipsBuyNow(Config::saturatingAdd(stats->getChipsBuyNow(), credited));
    stats->setCash(Config::saturatingAdd(stats->getCash(), credited));
    const int cash = stats->getCash();
    // The bought chips are safe from here on, whatever happens before the next checkpoint.
    GameStatistics::saveCurrentGameStatistics(kStatisticsKey, stats->toString()->getString());
    if (stats->getBestCash() < cash) stats->setBestCash(cash);
    for (int desk = 1; desk <= 7; ++desk) {
        const int needed = desk == 1 ? 0 : config_->getUnlockChipsCount(desk);
        if (!stats->isDeskUnlocked(desk) && cash >= needed) stats->setDeskUnlocked(desk, true);
    }
    isChipsUpdated_ = 1;
    requestPayTrackInfo(orderId, goodsId, credited, cash);
}
