// The desktop host: device facts from the system, a device id kept in the preference store,
// pages logged or handed to the opener as one argument, the simulated interstitial and the
// seams the shop plugs into.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "DesktopHost.h"
#include "NotificationRecorder.h"
#include "TempDirectory.h"
#include "TestApplication.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

namespace {

using desktop::DesktopHost;

// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx in lower-case hexadecimal.
bool isRandomUuid(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(c)) {
            return false;
        }
    }
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PreferenceStore::resetForTests();
        eng::Director::reset();
        // An application made here reads the pack's resource table once for the process.
        eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
        previousSink_ = eng::setLogSink([this](const std::string& l) { logs_.push_back(l); });
    }
    void TearDown() override {
        eng::setLogSink(previousSink_);
        eng::Director::reset();
        eng::PreferenceStore::resetForTests();
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : logs_)
            if (l == line) return true;
        return false;
    }

    TempDirectory temp_{"desktop-host"};
    const std::string& dir_ = temp_.path();
    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
};

TEST_F(DesktopHostTest, DeviceFactsComeFromTheBuildAndTheSystem) {
    DesktopHost host;
    EXPECT_EQ(host.getVersionName(), BJ_VERSION_NAME);
    EXPECT_EQ(host.getPackageId(), BJ_PACKAGE_ID);
    EXPECT_EQ(host.getBrand(), "desktop");
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    EXPECT_EQ(host.getOSVersion(), std::string(name.sysname) + " " + name.release);
}

TEST_F(DesktopHostTest, TheDeviceIdIsRandomMadeOnceAndKept) {
    eng::PreferenceStore::getInstance()->setDirectory(dir_);
    std::string first;
    {
        DesktopHost host;
        first = host.getDeviceId().value_or("");
        EXPECT_TRUE(isRandomUuid(first)) << first;
        EXPECT_EQ(host.getDeviceId(), first);
    }
    // Another run on the same store keeps it; a fresh store gets another one.
    eng::PreferenceStore::resetForTests();
    eng::PreferenceStore::getInstance()->setDirectory(dir_);
    EXPECT_EQ(DesktopHost().getDeviceId(), first);
    eng::PreferenceStore::resetForTests();
    EXPECT_NE(DesktopHost().getDeviceId(), first);
}

TEST_F(DesktopHostTest, LanguageAndCountryFromTheLocale) {
    const struct {
        const char* name;
        const char* language;  // null: none
        const char* country;
    } cases[] = {
        {"fr_CA.UTF-8", "fr", "CA"},   {"pt_BR@euro", "pt", "BR"}, {"de", "de", nullptr},
        {"en_US", "en", "US"},         {"C", nullptr, nullptr},    {"POSIX", nullptr, nullptr},
        {"C.UTF-8", nullptr, nullptr}, {"", nullptr, nullptr},     {"_US", nullptr, nullptr},
    };
    auto text = [](const std::optional<std::string>& value) { return value.value_or("<none>"); };
    for (const auto& c : cases) {
        DesktopHost::Locale locale = DesktopHost::parseLocale(c.name);
        EXPECT_EQ(text(locale.language), c.language ? c.language : "<none>") << c.name;
        EXPECT_EQ(text(locale.country), c.country ? c.country : "<none>") << c.name;
    }

    // LC_ALL over LC_MESSAGES over LANG, as the C library reads them.
    const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                saved[2] ? saved[2] : ""};
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "es_MX.UTF-8", 1);
    setenv("LANG", "fr_CA.UTF-8", 1);
    DesktopHost host;
    EXPECT_EQ(host.getLanguage(), "es");
    EXPECT_EQ(host.getCountry(), "MX");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(host.getLanguage(), std::nullopt);
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], keep[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

TEST_F(DesktopHostTest, PagesAreLoggedUnlessOpeningIsAsked) {
    // A stand-in opener that writes down its arguments, one per line.
    const std::string opener = dir_ + "/opener";
    const std::string out = dir_ + "/opened";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << out << "'\n";
    }
    chmod(opener.c_str(), 0700);
    const std::string awkward = "https://example.com/a b;touch " + dir_ + "/hacked&x=$(id)";

    DesktopHost quiet(false, opener);
    quiet.setRecommend(awkward);
    quiet.rate();
    quiet.moreGame();
    EXPECT_TRUE(logged("page requested (not opened headless or with --no-open-urls): " + awkward));
    EXPECT_TRUE(
        logged(std::string("page requested (not opened headless or with --no-open-urls): ") +
               BJ_STORE_PAGE_PREFIX + BJ_PACKAGE_ID));
    EXPECT_TRUE(
        logged(std::string("page requested (not opened headless or with --no-open-urls): ") +
               BJ_MORE_GAMES_URL));

    // What the opener wrote down, once it has run (and the note taken away).
    auto openedOnce = [&out] {
        std::string opened;
        for (int i = 0; i < 500 && opened.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(out);
            std::stringstream text;
            text << in.rdbuf();
            opened = text.str();
        }
        std::filesystem::remove(out);
        return opened;
    };
    DesktopHost opening(true, opener);
    // The store page is a web address, which a desktop's opener can open.
    opening.rate();
    const std::string rated = openedOnce();
    EXPECT_EQ(rated.rfind("1\nhttps://", 0), 0u) << rated;
    EXPECT_NE(rated.find(BJ_PACKAGE_ID), std::string::npos) << rated;
    opening.setRecommend("file:///etc/passwd");
    opening.setRecommend("--help");
    opening.setRecommend(awkward);
    EXPECT_EQ(openedOnce(), "1\n" + awkward + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/hacked"));
    EXPECT_TRUE(logged("not an address to open: file:///etc/passwd"));
    EXPECT_TRUE(logged("not an address to open: --help"));
}

// An opener that cannot be started, or that fails, is told on screen, once a run.
TEST_F(DesktopHostTest, AFailingOpenerIsToldOnScreenOnce) {
    TestApplication app;
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    auto notices = [director] {
        int n = 0;
        for (eng::Node* child : director->getRunningScene()->getChildren())
            n += child->getTag() == DesktopHost::kOpenerNoticeTag;
        return n;
    };
    const std::string failing = dir_ + "/failing-opener";
    {
        std::ofstream script(failing);
        script << "#!/bin/sh\nexit 3\n";
    }
    chmod(failing.c_str(), 0700);

    DesktopHost missing(true, dir_ + "/no-such-opener");
    missing.setRecommend("https://example.com/one");
    director->mainLoop();
    director->mainLoop();
    EXPECT_TRUE(logged("cannot start " + dir_ + "/no-such-opener to open the page (error 2)"));
    EXPECT_EQ(notices(), 1);

    DesktopHost failingHost(true, failing);
    failingHost.setRecommend("https://example.com/two");
    bool failed = false;
    for (int i = 0; i < 500 && !failed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        director->mainLoop();
        failed = logged(failing + " could not open the page");
    }
    EXPECT_TRUE(failed);
    director->mainLoop();
    EXPECT_EQ(notices(), 1) << "told once";
    // It goes after a few seconds.
    for (int i = 0; i < 8 * 60 + 2; ++i) director->mainLoop();
    EXPECT_EQ(notices(), 0);
}

TEST_F(DesktopHostTest, TheInterstitialOpensAndClosesByItself) {
    NotificationRecorder notifications({"KEYINTERMOBOPEN", "KEYINTERMOBCLOSE"});
    const std::vector<std::string>& posted = notifications.posted();
    DesktopHost host;
    host.showInterAdView();
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    };
    frames(29);
    EXPECT_TRUE(posted.empty());
    frames(2);
    EXPECT_EQ(posted, std::vector<std::string>{"KEYINTERMOBOPEN"});
    frames(180);
    EXPECT_EQ(posted, (std::vector<std::string>{"KEYINTERMOBOPEN", "KEYINTERMOBCLOSE"}));
}

TEST_F(DesktopHostTest, PurchasesGoToTheShopThatPlugsIn) {
    TestApplication app;
    DesktopHost host;
    host.buyChips();
    host.startCoinCarAct();
    EXPECT_TRUE(logged("chips purchase requested (no shop on this desktop)"));
    EXPECT_TRUE(logged("shop requested (no shop on this desktop)"));
    std::vector<std::string> asked;
    host.setBuyChipsHandler([&] { asked.push_back("buy"); });
    host.setShopHandler([&] { asked.push_back("shop"); });
    host.buyChips();
    host.startCoinCarAct();
    EXPECT_EQ(asked, (std::vector<std::string>{"buy", "shop"}));

    // No gifts on the desktop: the count asked for is 0.
    app.setgoodsItemNumber(3);
    host.getGoodsItemNumber();
    EXPECT_EQ(app.getgoodsItemNumber(), 0);
}

}  // namespace
