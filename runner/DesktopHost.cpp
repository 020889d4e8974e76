#include "DesktopHost.h"

#include <sys/utsname.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cstdlib>
#include <random>
#include <thread>

#include "BuildSettings.h"
#include "HostReports.h"
#include "NoticeBar.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scheduler.h"

extern char** environ;

#ifdef __EMSCRIPTEN__
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#endif

namespace desktop {

namespace {

const char* const kInterAdOpenTimer = "desktopInterAdOpen";
const char* const kInterAdCloseTimer = "desktopInterAdClose";

// A random id in the form of a version-4 UUID; none when the system has no random source.
std::optional<std::string> newDeviceId() {
    try {
        std::random_device source;
        unsigned char bytes[16];
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(source() & 0xFF);
        bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
        bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
        static const char kHex[] = "0123456789abcdef";
        std::string id;
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
            id += kHex[bytes[i] >> 4];
            id += kHex[bytes[i] & 0xF];
        }
        return id;
    } catch (const std::exception& e) {
        eng::log("no random source for a device id: %s", e.what());
        return std::nullopt;
    }
}

// "scheme:" with a scheme of RFC 3986 (so never an option of the opener), not a local file.
bool isOpenableAddress(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == 0 || colon == std::string::npos) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme != "file";
}

}  // namespace

DesktopHost::DesktopHost(bool openUrls, std::string opener)
    : openUrls_(openUrls), opener_(std::move(opener)) {}

void DesktopHost::showInterAdView() {
    eng::log("interstitial advert (simulated): opens in %.1f s, closes %.1f s later",
             kInterAdOpenSeconds, kInterAdShownSeconds);
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    scheduler->scheduleOnce(
        nullptr, kInterAdOpenTimer,
        [](float) {
            eng::log("interstitial advert (simulated) opened");
            hostReports::interAdViewOpen();
        },
        kInterAdOpenSeconds);
    scheduler->scheduleOnce(
        nullptr, kInterAdCloseTimer,
        [](float) {
            eng::log("interstitial advert (simulated) closed");
            hostReports::interAdViewClose();
        },
        kInterAdOpenSeconds + kInterAdShownSeconds);
}

void DesktopHost::setRecommend(const std::string& url) {
    openPage(url);
}

std::optional<std::string> DesktopHost::getVersionName() {
    return std::string(BJ_VERSION_NAME);
}

void DesktopHost::getGoodsItemNumber() {
    // The desktop has no gifts to hand out.
    hostReports::wapGoodsItemNumber(0);
}

void DesktopHost::startCoinCarAct() {
    if (shop_) {
        shop_();
    } else {
        eng::log("shop requested (no shop on this desktop)");
    }
}

void DesktopHost::rate() {
    openPage(std::string(BJ_STORE_PAGE_PREFIX) + BJ_PACKAGE_ID);
}

void DesktopHost::moreGame() {
    openPage(BJ_MORE_GAMES_URL);
}

void DesktopHost::buyChips() {
    if (buyChips_) {
        buyChips_();
    } else {
        eng::log("chips purchase requested (no shop on this desktop)");
    }
}

std::optional<std::string> DesktopHost::getPackageId() {
    return std::string(BJ_PACKAGE_ID);
}

std::optional<std::string> DesktopHost::getOSVersion() {
    utsname name{};
    if (uname(&name) != 0) return std::nullopt;
    return std::string(name.sysname) + " " + name.release;
}

std::optional<std::string> DesktopHost::getDeviceId() {
    eng::PreferenceStore* store = eng::PreferenceStore::getInstance();
    std::string id = store->getStringForKey(kDeviceIdKey);
    if (!id.empty()) return id;
    std::optional<std::string> made = newDeviceId();
    if (made) store->setStringForKey(kDeviceIdKey, *made);
    return made;
}

std::optional<std::string> DesktopHost::getCountry() {
    return environmentLocale().country;
}

std::optional<std::string> DesktopHost::getLanguage() {
    return environmentLocale().language;
}

std::optional<std::string> DesktopHost::getBrand() {
    return std::string(kBrand);
}

DesktopHost::Locale DesktopHost::parseLocale(const std::string& name) {
    const std::string base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return {};
    const std::size_t underscore = base.find('_');
    Locale locale;
    locale.language = base.substr(0, underscore);
    if (locale.language->empty()) return {};
    if (underscore != std::string::npos && underscore + 1 < base.size()) {
        locale.country = base.substr(underscore + 1);
    }
    return locale;
}

DesktopHost::Locale DesktopHost::environmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return parseLocale(value);
    }
    return {};
}

void DesktopHost::tellOpenerFailed(const std::string& opener) {
    // Once a run: the next page would most likely fail the same way.
    static bool told = false;
    if (told) return;
    told = true;
    NoticeBar::show("Pages can't be opened here: " + opener + " did not open one",
                    kOpenerNoticeTag);
}

void DesktopHost::openPage(const std::string& url) {
    if (!openUrls_) {
        eng::log("page requested (not opened headless or with --no-open-urls): %s", url.c_str());
        return;
    }
    if (!isOpenableAddress(url)) {
        eng::log("not an address to open: %s", url.c_str());
        return;
    }
    eng::log("opening %s", url.c_str());
#ifdef __EMSCRIPTEN__
    // In the browser the page opens it in a new tab; the address is passed as a value.
    openInNewTab(url.c_str());
#else
    // The address is the opener's one argument: no shell sees it.
    char* argv[] = {opener_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        eng::log("cannot start %s to open the page (error %d)", opener_.c_str(), error);
        tellOpenerFailed(opener_);
        return;
    }
    // The opener may take its time; it is waited for out of the way, so it leaves no zombie.
    // Its failure is told on the main thread.
    std::thread([pid, opener = opener_] {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return;
        eng::log("%s could not open the page", opener.c_str());
        eng::Director::getInstance()->runOnMainThread([opener] { tellOpenerFailed(opener); });
    }).detach();
#endif
}

}  // namespace desktop
