#include "ChipTracking.h"

#include "GameApplication.h"
#include "engine/Log.h"

namespace chipTracking {

namespace {

GameApplication* app() {
    return GameApplication::getInstance();
}

std::string encoded(const std::string& text) {
    return GameApplication::url_encode(text);
}

std::string versionName() {
    eng::String* version = app()->getAppVersion();
    return encoded(version ? version->getString() : std::string());
}

}  // namespace

std::string bonusQuery(int grant, int cashAccount) {
    GameApplication* a = app();
    return "PackageId=" + encoded(a->getPackageID()) + "&UserId=" + a->getUUID() +
           "&Version=" + versionName() + "&Lang=" + a->getLanguage() +
           "&GainCoin=Coin:" + std::to_string(grant) + ":" + std::to_string(cashAccount) +
           "&GainReason=GameGives&Level=" + std::to_string(a->getMapUnlockStep());
}

std::string purchaseQuery(const std::string& orderId, const std::string& goodsId, int chips,
                          int cash) {
    GameApplication* a = app();
    return "PackageId=" + encoded(a->getPackageID()) + "&UserId=" + a->getUUID() +
           "&OrderId=" + encoded(orderId) + "&PayType=android&GoodsId=" + encoded(goodsId) +
           "&Num=1&Coin=Coin:" + std::to_string(chips) + ":" + std::to_string(cash) +
           "&Level=" + std::to_string(a->getMapUnlockStep()) + "&Version=" + versionName();
}

void reportBonus(int grant, int cashAccount) {
    requestTrackInfo("CoinItem", bonusQuery(grant, cashAccount));
}

void reportPurchase(const std::string& orderId, const std::string& goodsId, int chips, int cash) {
    requestTrackInfo("Pay", purchaseQuery(orderId, goodsId, chips, cash));
}

void requestTrackInfo(const std::string& event, const std::string& query) {
    eng::log("track event %s (not sent): %s", event.c_str(), query.c_str());
}

}  // namespace chipTracking
