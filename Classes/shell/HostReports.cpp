#include "HostReports.h"

#include "GameApplication.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

namespace hostReports {

namespace {

GameApplication* application(const char* report) {
    GameApplication* app = GameApplication::getInstance();
    if (!app) eng::log("%s reported with no application running", report);
    return app;
}

}  // namespace

void interAdViewOpen() {
    eng::NotificationCenter::getInstance()->postNotification(kInterAdOpenNotification);
}

void interAdViewClose() {
    eng::NotificationCenter::getInstance()->postNotification(kInterAdCloseNotification);
}

void paySuccess(int chips, const std::string& orderId, const std::string& goodsId) {
    if (GameApplication* app = application("nativePaySuccess")) {
        app->nativePaySuccess(chips, orderId, goodsId);
    }
}

void wapGoodsItemNumber(int count) {
    if (GameApplication* app = application("nativeWapGoodsItemNumber")) {
        eng::log("gift count: %d", count);
        app->setgoodsItemNumber(count);
    }
}

}  // namespace hostReports
