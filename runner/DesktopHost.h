#pragma once
// The desktop's answers to the game's host requests: the version name of the build, device
// facts from the system (the kernel's name and release, the language and country of the
// locale, a brand of our own, a random device id made once and kept in the preference
// store, never a hardware id), store and web pages opened with the desktop's opener (only
// logged headless or under --no-open-urls), and a simulated interstitial advert that opens
// and closes by itself. Purchases and the shop are handed to whatever plugs in (the sandbox shop);
// without one they are logged.
//
// Main thread only, like every host request.
#include <functional>
#include <optional>
#include <string>

#include "GameHost.h"

namespace desktop {

class DesktopHost : public GameHost {
public:
    // The preference key under which the device id is kept.
    static constexpr const char* kDeviceIdKey = "DesktopDeviceId";
    static constexpr const char* kBrand = "desktop";
    // The simulated interstitial opens this long after the request and closes this long
    // after opening (game time).
    static constexpr float kInterAdOpenSeconds = 0.5f;
    static constexpr float kInterAdShownSeconds = 3.0f;
    // The tag of the notice bar that tells the player pages can't be opened.
    static constexpr int kOpenerNoticeTag = 0x0be7;

    // openUrls: pages go to `opener` (a program found on PATH, given the address as its one
    // argument; no shell is involved) instead of only being logged.
    explicit DesktopHost(bool openUrls = false, std::string opener = "xdg-open");

    // What the sandbox shop plugs in: called on buyChips and on startCoinCarAct.
    void setBuyChipsHandler(std::function<void()> handler) { buyChips_ = std::move(handler); }
    void setShopHandler(std::function<void()> handler) { shop_ = std::move(handler); }

    void showInterAdView() override;
    void setRecommend(const std::string& url) override;
    std::optional<std::string> getVersionName() override;
    void getGoodsItemNumber() override;
    void startCoinCarAct() override;
    void rate() override;
    void moreGame() override;
    void buyChips() override;
    std::optional<std::string> getPackageId() override;
    std::optional<std::string> getOSVersion() override;
    std::optional<std::string> getDeviceId() override;
    std::optional<std::string> getCountry() override;
    std::optional<std::string> getLanguage() override;
    std::optional<std::string> getBrand() override;

    // The language and country of a locale name such as "fr_CA.UTF-8@euro"; none for "C",
    // "POSIX" or an empty name, and no country when the name has none.
    struct Locale {
        std::optional<std::string> language;
        std::optional<std::string> country;
    };
    static Locale parseLocale(const std::string& name);
    // The locale of messages as the environment names it (LC_ALL, LC_MESSAGES, LANG).
    static Locale environmentLocale();

private:
    void openPage(const std::string& url);
    // Tells the player once a run, in a notice bar, that pages can't be opened.
    static void tellOpenerFailed(const std::string& opener);

    bool openUrls_;
    std::string opener_;
    std::function<void()> buyChips_;
    std::function<void()> shop_;
};

}  // namespace desktop
