#pragma once
// What only the device can do, asked of the host activity: adverts, store and web pages,
// purchases and device facts. One implementation per host (the Android activity over JNI,
// the desktop runner) and a recording one for tests.
//
// A text the host cannot give (its method is missing, or it answered nothing) is nullopt;
// GameApplication then applies the fallback. A request the host cannot serve is dropped.
#include <optional>
#include <string>

#include "engine/PreferenceStore.h"

class GameHost {
public:
    virtual ~GameHost() = default;

    virtual void showInterAdView() = 0;
    // Opens an address (a store page or a web page).
    virtual void setRecommend(const std::string& url) = 0;
    virtual std::optional<std::string> getVersionName() = 0;
    // Asks for the pending gift count; the answer comes later through nativeWapGoodsItemNumber.
    virtual void getGoodsItemNumber() = 0;
    virtual void startCoinCarAct() = 0;
    virtual void rate() = 0;
    virtual void moreGame() = 0;
    // Starts a purchase; a completed one comes back through nativePaySuccess.
    virtual void buyChips() = 0;
    virtual std::optional<std::string> getPackageId() = 0;
    virtual std::optional<std::string> getOSVersion() = 0;
    virtual std::optional<std::string> getDeviceId() = 0;
    virtual std::optional<std::string> getCountry() = 0;
    virtual std::optional<std::string> getLanguage() = 0;
    virtual std::optional<std::string> getBrand() = 0;

    // The platform's own key/value store, which the engine's preference store then uses in
    // place of its file (on Android, where earlier versions kept their records there); none:
    // the file.
    virtual eng::PreferenceBackend* preferences() { return nullptr; }
};
