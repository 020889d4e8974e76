// The application's side of a chip purchase the host reports as completed; the chips
// themselves reach the table when it next opens in normal play.
#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "engine/Log.h"

void GameApplication::nativePaySuccess(int chips, const std::string& orderId,
                                       const std::string& goodsId) {
    eng::log("pay success: %d chips, order %s, goods %s", chips, orderId.c_str(), goodsId.c_str());
    const int credited = chips < 0 ? 0 : chips;
    GameStatistics* statistics = statistics_;
    statistics->setChipsBuyNow(Config::saturatingAdd(statistics->getChipsBuyNow(), credited));
    statistics->setCash(Config::saturatingAdd(statistics->getCash(), credited));
    if (statistics->getBestCash() < statistics->getCash()) {
        statistics->setBestCash(statistics->getCash());
    }
    statistics->applyUnlockRule(*config_);
    // Saved once the purchase has changed everything it changes: a process ended right after
    // it keeps the chips, the best cash and the casinos they opened.
    GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                              statistics->toString()->getString());
    // Done only once durable: the store may end the process right after it hears back.
    GameStatistics::flushRecordWrites();
    isChipsUpdated_ = 1;
    requestPayTrackInfo(orderId, goodsId, credited, statistics->getCash());
}
