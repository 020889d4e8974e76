// GameApplication: usage tracking, the day's interstitial budget and the cross-promotion slot.
#include <string>
#include <utility>
#include <vector>

#include "Config.h"
#include "GameApplication.h"
#include "NetStates.h"
#include "RecommendLayer.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

const char* const kShowAdsDateKey = "ShowAdsDate";
const char* const kShowedTodayKey = "Isshowadsdatetoday";
// Result layers the table counts before it shows the day's interstitial.
const int kResultLayersPerAdvert = 5;

// "name=value" pairs joined by "&"; the values are ready for a query (encoded or literal).
using QueryFields = std::vector<std::pair<const char*, std::string>>;

std::string joinQuery(const QueryFields& fields) {
    std::string query;
    for (const auto& [name, value] : fields) {
        if (!query.empty()) query += '&';
        query += name;
        query += '=';
        query += value;
    }
    return query;
}

// "Coin:<amount>:<cash>".
std::string coinValue(long long amount, int cash) {
    return "Coin:" + std::to_string(amount) + ":" + std::to_string(cash);
}

// Runs on the main thread; the answer is only logged.
void onHttpRequestCompleted(const eng::HttpResponse& response) {
    eng::log("track info event response code is %u,-- %s,--%s",
             static_cast<unsigned>(response.responseCode), response.tag.c_str(),
             response.errorBuffer.c_str());
}

// The address as the log shows it: the package identifier is also the data file's password,
// so its value is left out.
std::string loggedUrl(const std::string& url) {
    const std::string field = "PackageId=";
    std::string shown = url;
    for (std::size_t at = shown.find(field); at != std::string::npos;
         at = shown.find(field, at + field.size())) {
        const std::size_t begin = at + field.size();
        const std::size_t end = shown.find('&', begin);
        shown.replace(begin, (end == std::string::npos ? shown.size() : end) - begin, "-");
    }
    return shown;
}

}  // namespace

bool GameApplication::isTrackingOn() const {
    return platform_.http && !platform_.trackingUrl.empty();
}

void GameApplication::requestTrackInfo(const std::string& event, const std::string& query) {
    if (!isTrackingOn()) return;
    std::string url = platform_.trackingUrl;
    if (url.back() != '/') url += '/';
    // An address copied from the service's documentation may carry the fixed path already.
    const std::string fixedPath = "/v1/";
    if (url.size() < fixedPath.size() ||
        url.compare(url.size() - fixedPath.size(), fixedPath.size(), fixedPath) != 0) {
        url += "v1/";
    }
    url += event + "?" + query;
    eng::log("track info url is %s,", loggedUrl(url).c_str());
    eng::HttpRequest request;
    request.url = std::move(url);
    request.tag = event;
    request.timeoutSeconds = eng::HttpClient::kDefaultTimeoutSeconds;
    request.onComplete = onHttpRequestCompleted;
    platform_.http->send(std::move(request));
}

// getUUID, getCountry, getLanguage and getBrand come percent-encoded; the package identifier,
// OS version, version name and the purchase's ids are encoded here. With tracking off the
// host is not even asked.

void GameApplication::requestLoginTrackInfo() {
    if (!isTrackingOn()) return;
    requestTrackInfo("Login", joinQuery({
                                  {"PackageId", url_encode(getPackageID())},
                                  {"UserId", getUUID()},
                                  {"Country", getCountry()},
                                  {"Lang", getLanguage()},
                                  {"Brand", getBrand()},
                                  {"OsVersion", url_encode(getOSVersion())},
                                  {"Version", url_encode(getAppVersion()->getString())},
                                  {"Level", std::to_string(getMapUnlockStep())},
                              }));
}

void GameApplication::requestPayTrackInfo(const std::string& orderId, const std::string& goodsId,
                                          int chips, int cash) {
    if (!isTrackingOn()) return;
    requestTrackInfo("Pay", joinQuery({
                                {"PackageId", url_encode(getPackageID())},
                                {"UserId", getUUID()},
                                {"OrderId", url_encode(orderId)},
                                {"PayType", "android"},
                                {"GoodsId", url_encode(goodsId)},
                                {"Num", "1"},
                                {"Coin", coinValue(chips, cash)},
                                {"Level", std::to_string(getMapUnlockStep())},
                                {"Version", url_encode(getAppVersion()->getString())},
                            }));
}

void GameApplication::requestGainCoinTrackInfo(int amount, int cash, const std::string& reason) {
    if (!isTrackingOn()) return;
    requestTrackInfo("CoinItem", joinQuery({
                                     {"PackageId", url_encode(getPackageID())},
                                     {"UserId", getUUID()},
                                     {"Version", url_encode(getAppVersion()->getString())},
                                     {"Lang", getLanguage()},
                                     {"GainCoin", coinValue(amount, cash)},
                                     {"GainReason", url_encode(reason)},
                                     {"Level", std::to_string(getMapUnlockStep())},
                                 }));
}

void GameApplication::requestHandResultTrackInfo(int amount, int cash) {
    if (!isTrackingOn()) return;
    // A loss goes out as the positive amount lost.
    const bool lost = amount < 0;
    requestTrackInfo("CoinItem",
                     joinQuery({
                         {"PackageId", url_encode(getPackageID())},
                         {"UserId", getUUID()},
                         {"Version", url_encode(getAppVersion()->getString())},
                         {"Lang", getLanguage()},
                         {lost ? "LostCoin" : "GainCoin",
                          coinValue(lost ? -static_cast<long long>(amount) : amount, cash)},
                         {"Level", std::to_string(getMapUnlockStep())},
                     }));
}

void GameApplication::checkShowedAdmobToday() {
    eng::PreferenceStore* store = eng::PreferenceStore::getInstance();
    const std::string today = Config::getTodaydaysStr()->getString();
    const std::string stored = store->getStringForKey(kShowAdsDateKey);
    if (Config::timeCompare(today, stored) == 3) {
        AdsNumInPlayScene_ = kResultLayersPerAdvert;
        store->setStringForKey(kShowAdsDateKey, today);
        store->setBoolForKey(kShowedTodayKey, false);
    } else {
        // The same day, no stored day, or a stored day still ahead (the clock was set back):
        // the flag holds until the clock passes the stored day.
        AdsNumInPlayScene_ = store->getBoolForKey(kShowedTodayKey) ? 0 : kResultLayersPerAdvert;
    }
}

void GameApplication::showedAdmobToday() {
    eng::PreferenceStore* store = eng::PreferenceStore::getInstance();
    store->setStringForKey(kShowAdsDateKey, Config::getTodaydaysStr()->getString());
    store->setBoolForKey(kShowedTodayKey, true);
}

void GameApplication::createRecommendLayer() {
    if (recommendLayer_) return;
    recommendLayer_ = RecommendLayer::create(this);
    recommendLayer_->retain();
    recommendLayer_->setTag(RecommendLayer::kTag);
}

void GameApplication::setRecommendLayerDisplay(bool show, eng::Node* node) {
    if (!show) {
        if (!recommendLayer_) return;
        if (recommendLayer_->getParent()) recommendLayer_->removeFromParentAndCleanup(false);
        // The screen that goes away is not kept alive by the banner.
        recommendLayer_->setTargetNode(nullptr);
        return;
    }
    createRecommendLayer();
    recommendLayer_->setTargetNode(node);
    recommendLayer_->pickRecommendApp();
}
