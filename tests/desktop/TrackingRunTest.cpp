// The runner with --tracking-url against a loopback server: the launch, a purchase and a
// hand's result reach it with the desktop host's facts; with the server down play goes on;
// without an address nothing connects.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AutoPlayer.h"
#include "BuildSettings.h"
#include "DesktopHost.h"
#include "GameApplication.h"
#include "GameDataMananger.h"
#include "HostReports.h"
#include "LoopbackServer.h"
#include "Runner.h"
#include "TempDirectory.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

using loopback::LoopbackServer;

class TrackingRun : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
        eng::PreferenceStore::resetForTests();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            savedLocale_.emplace_back(name,
                                      value ? std::optional<std::string>(value) : std::nullopt);
        }
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "fr_CA.UTF-8", 1);
        previousSink_ = eng::setLogSink([](const std::string&) {});
    }
    void TearDown() override {
        eng::HttpClient::getInstance()->shutdown();
        eng::setLogSink(previousSink_);
        for (const auto& [name, value] : savedLocale_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        eng::PreferenceStore::resetForTests();
    }

    // Runs the headless runner with these flags, the desktop host and `hook`.
    int run(std::vector<const char*> flags, const desktop::FrameHook& hook) {
        flags.insert(flags.begin(), {"blackjack", "--headless", "--data-dir", dir_.c_str()});
        desktop::RunnerOptions options;
        std::string error;
        EXPECT_TRUE(desktop::parseRunnerOptions(static_cast<int>(flags.size()), flags.data(),
                                                options, error))
            << error;
        desktop::DesktopHost host(options.openUrls);
        return desktop::runApplication(options, host, hook);
    }
    // Waits up to 5 s for the server to have `count` requests; their lines.
    static std::vector<std::string> requests(LoopbackServer& server, std::size_t count) {
        for (int i = 0; i < 500 && server.requestLines().size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return server.requestLines();
    }
    // The query fields every event starts with, as the desktop host gives them.
    static std::string packageAndUser() {
        return "PackageId=" + GameApplication::url_encode(BJ_PACKAGE_ID) + "_android&UserId=" +
               eng::PreferenceStore::getInstance()->getStringForKey(
                   desktop::DesktopHost::kDeviceIdKey);
    }

    TempDirectory temp_{"tracking-run"};
    const std::string& dir_ = temp_.path();
    std::vector<std::pair<const char*, std::optional<std::string>>> savedLocale_;
    eng::LogSink previousSink_;
};

TEST_F(TrackingRun, LaunchAndAPurchaseAreReported) {
    LoopbackServer server({loopback::reply("200 OK", "")}, true);
    const std::string url = server.url("");
    int cashAfter = 0;
    ASSERT_EQ(run({"--tracking-url", url.c_str()},
                  [&](uint64_t frame) {
                      if (frame == 1) {
                          hostReports::paySuccess(100, "order 1", "chips&100");
                          cashAfter =
                              GameApplication::getInstance()->getGameStatistics()->getCash();
                      }
                      return frame < 5;
                  }),
              0);
    const std::vector<std::string> lines = requests(server, 2);
    ASSERT_EQ(lines.size(), 2u);
    const std::string version = GameApplication::url_encode(BJ_VERSION_NAME);
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    const std::string os =
        GameApplication::url_encode(std::string(name.sysname) + " " + name.release);
    EXPECT_EQ(lines[0], "GET /v1/Login?" + packageAndUser() +
                            "&Country=CA&Lang=fr&Brand=desktop&OsVersion=" + os +
                            "&Version=" + version + "&Level=1 HTTP/1.1");
    EXPECT_EQ(lines[1], "GET /v1/Pay?" + packageAndUser() +
                            "&OrderId=order%201&PayType=android&GoodsId=chips%26100&Num=1"
                            "&Coin=Coin:100:" +
                            std::to_string(cashAfter) + "&Level=1&Version=" + version +
                            " HTTP/1.1");
}

TEST_F(TrackingRun, AHandsResultIsReported) {
    LoopbackServer server({loopback::reply("200 OK", "")}, true);
    const std::string url = server.url("");
    std::ostringstream out;
    desktop::AutoPlayer bot(1, std::nullopt, out);
    // A seed whose first hand is not split: each hand of a split reports its own result.
    ASSERT_EQ(
        run({"--tracking-url", url.c_str(), "--seed", "1"}, [&](uint64_t) { return bot.step(); }),
        0);
    ASSERT_EQ(bot.stopReason(), "done") << out.str();
    ASSERT_NE(out.str().find("| split - |"), std::string::npos) << out.str();
    const std::vector<std::string> lines = requests(server, 2);
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    // "GainCoin" or "LostCoin", then the amount and the cash in decimal.
    const std::string head = "GET /v1/CoinItem?" + packageAndUser() +
                             "&Version=" + GameApplication::url_encode(BJ_VERSION_NAME) +
                             "&Lang=fr&";
    const std::string tail = "&Level=1 HTTP/1.1";
    const std::string& line = lines[1];
    ASSERT_GT(line.size(), head.size() + tail.size()) << line;
    EXPECT_EQ(line.substr(0, head.size()), head);
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    const std::string field = line.substr(head.size(), line.size() - head.size() - tail.size());
    const std::size_t second = field.rfind(':');
    EXPECT_TRUE(field.rfind("GainCoin=Coin:", 0) == 0 || field.rfind("LostCoin=Coin:", 0) == 0)
        << field;
    const std::string amount = field.substr(14, second - 14), cash = field.substr(second + 1);
    for (const std::string& number : {amount, cash}) {
        EXPECT_FALSE(number.empty()) << field;
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << field;
    }
}

TEST_F(TrackingRun, WithTheServerDownPlayGoesOn) {
    const std::string url = "http://127.0.0.1:" + std::to_string(loopback::closedPort());
    std::ostringstream out;
    desktop::AutoPlayer bot(3, std::nullopt, out);
    ASSERT_EQ(run({"--tracking-url", url.c_str()}, [&](uint64_t) { return bot.step(); }), 0);
    EXPECT_EQ(bot.stopReason(), "done") << out.str();
    EXPECT_EQ(bot.handsPlayed(), 3);
}

TEST_F(TrackingRun, WithoutAnAddressNothingConnects) {
    LoopbackServer server({loopback::reply("200 OK", "")}, true);
    std::ostringstream out;
    desktop::AutoPlayer bot(1, std::nullopt, out);
    ASSERT_EQ(run({}, [&](uint64_t) { return bot.step(); }), 0);
    EXPECT_EQ(bot.stopReason(), "done") << out.str();
    // Requests go out one at a time in order: once one sent now has arrived, whatever the run
    // had queued would have gone before it.
    eng::HttpClient::getInstance()->send({server.url("/after-the-run"), "", 5, nullptr});
    EXPECT_EQ(requests(server, 1), std::vector<std::string>{"GET /after-the-run HTTP/1.1"});
}

}  // namespace
