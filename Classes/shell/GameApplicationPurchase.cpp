// The application's side of a chip purchase the host reports as completed; the chips
// themselves reach the table when it next opens in normal play.
#include <algorithm>
#include <string>
#include <vector>

#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "TextUtils.h"
#include "engine/Log.h"

namespace {

// The order ids of the latest purchases, oldest first, each base64-encoded and followed by
// ",": a store that delivers an order again (after a crash, on a new device) finds it here.
// A data file from before this record has none, and every order in it is new.
const char* const kOrdersKey = "PurchaseOrders";
const std::size_t kOrdersKept = 100;
// Longer than any store's order id: refused, as it would make the data file too large to
// save (every save after it would fail).
const std::size_t kMaxOrderIdBytes = 256;

std::vector<std::string> creditedOrders() {
    std::vector<std::string> orders;
    eng::String* text = GameStatistics::loadCurrentGameStatistics(kOrdersKey);
    if (!text) return orders;
    for (eng::Ref* piece : *componentByChar(text, ',')) {
        orders.push_back(
            Config::base64ParseData(static_cast<eng::String*>(piece)->getString())->getString());
    }
    return orders;
}

std::string ordersText(const std::vector<std::string>& orders) {
    std::string text;
    for (const std::string& order : orders)
        text += Config::base64SaveData(order)->getString() + ",";
    return text;
}

}  // namespace

void GameApplication::nativePaySuccess(int chips, const std::string& orderId,
                                       const std::string& goodsId) {
    if (orderId.size() > kMaxOrderIdBytes) {
        eng::log("pay success: an order id of %zu bytes is not a store's; refused", orderId.size());
        return;
    }
    eng::log("pay success: %d chips, order %s, goods %s", chips, orderId.c_str(), goodsId.c_str());
    // An empty order id cannot be told from another: each report of one is credited.
    std::vector<std::string> orders;
    if (!orderId.empty()) {
        orders = creditedOrders();
        if (std::find(orders.begin(), orders.end(), orderId) != orders.end()) {
            eng::log("pay success: order %s was credited before; not again", orderId.c_str());
            return;
        }
        orders.push_back(orderId);
        if (orders.size() > kOrdersKept) orders.erase(orders.begin());
    }
    const int credited = chips < 0 ? 0 : chips;
    GameStatistics* statistics = statistics_;
    statistics->setChipsBuyNow(Config::saturatingAdd(statistics->getChipsBuyNow(), credited));
    statistics->setCash(Config::saturatingAdd(statistics->getCash(), credited));
    if (statistics->getBestCash() < statistics->getCash()) {
        statistics->setBestCash(statistics->getCash());
    }
    statistics->applyUnlockRule(*config_);
    // Saved once the purchase has changed everything it changes: a process ended right after
    // it keeps the chips, the best cash and the casinos they opened. The order id goes in the
    // same write: the chips and the note that they were credited are kept or lost together.
    GameStatistics::holdRecordWrites();
    GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                              statistics->toString()->getString());
    GameStatistics::saveCurrentGameStatistics(GameStatistics::kSplitTimesKey,
                                              statistics->splitTimesText());
    if (!orderId.empty()) GameStatistics::saveCurrentGameStatistics(kOrdersKey, ordersText(orders));
    GameStatistics::releaseRecordWrites();
    // Done only once durable: the store may end the process right after it hears back.
    GameStatistics::flushRecordWrites();
    isChipsUpdated_ = 1;
    requestPayTrackInfo(orderId, goodsId, credited, statistics->getCash());
}
