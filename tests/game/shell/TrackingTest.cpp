// Usage tracking over real HTTP: what each event sends to a loopback server, how host texts
// are encoded, what is logged, and that nothing is sent without a tracking address.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/SkipOnWeb.h"
#include "GameStatistics.h"
#include "LoopbackServer.h"
#include "TableHarness.h"
#include "TestApplication.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace {

using loopback::LoopbackServer;

// A real application on test parts, with the engine's HTTP client and the given tracking
// address.
class TrackingApplication : public TestPlatform, public GameApplication {
public:
    explicit TrackingApplication(const std::string& trackingUrl)
        : GameApplication(withTracking(parts(), trackingUrl)) {}

private:
    static GamePlatform withTracking(GamePlatform platform, const std::string& url) {
        platform.http = eng::HttpClient::getInstance();
        platform.trackingUrl = url;
        return platform;
    }
};

class Tracking : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        previousSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        eng::HttpClient::getInstance()->shutdown();
        eng::setLogSink(previousSink_);
        eng::Director::reset();
    }

    // Runs frames (so that completions arrive) until `done` holds; false after about
    // `rounds` milliseconds.
    static bool pumpUntil(const std::function<bool()>& done, int rounds = 5000) {
        for (int i = 0; i < rounds; ++i) {
            eng::Director::getInstance()->mainLoop();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : logs_)
            if (l == line) return true;
        return false;
    }
    static void answerAwkwardly(RecordingHost& host) {
        host.setAnswer("getPackageId", "com.ex&pkg");
        host.setAnswer("getOSVersion", "Linux 6.1 #1 SMP");
        host.setAnswer("getDeviceId", "id=1#2");
        host.setAnswer("getCountry", "U S");
        host.setAnswer("getLanguage", "en_US");
        host.setAnswer("getBrand", "Caf\xc3\xa9 %s%n");
        host.setAnswer("getVersionName", "2.0 beta&x");
    }

    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
};

const char* const kPackage = "PackageId=com.ex%26pkg_android&UserId=id%3D1%232";
const char* const kVersionAndLanguage = "Version=2.0%20beta%26x&Lang=en_US";

TEST_F(Tracking, EveryEventSendsItsFieldsInPlaceWithEveryHostTextEncoded) {
    SKIP_ON_WEB("threads or sockets for a loopback server");
    LoopbackServer server({loopback::reply("200 OK", "")}, true);
    TrackingApplication app(server.url(""));
    answerAwkwardly(app.host);
    const std::string longOrder(600, 'o');  // longer than any fixed buffer would hold

    app.launch();
    app.requestPayTrackInfo(longOrder, "chips 1000", 1000, 1500);
    app.requestGainCoinTrackInfo(100, 1600, "GameGives");
    app.requestHandResultTrackInfo(25, 1625);
    app.requestHandResultTrackInfo(0, 1625);
    app.requestHandResultTrackInfo(-40, 1585);
    ASSERT_TRUE(pumpUntil([&] { return server.requestLines().size() == 6; }));

    const std::string package = kPackage;
    const std::string versionAndLanguage = kVersionAndLanguage;
    const std::vector<std::string> expected = {
        "/v1/Login?" + package +
            "&Country=U%20S&Lang=en_US&Brand=Caf%C3%A9%20%25s%25n"
            "&OsVersion=Linux%206.1%20%231%20SMP&Version=2.0%20beta%26x&Level=1",
        "/v1/Pay?" + package + "&OrderId=" + longOrder +
            "&PayType=android&GoodsId=chips%201000&Num=1&Coin=Coin:1000:1500&Level=1"
            "&Version=2.0%20beta%26x",
        "/v1/CoinItem?" + package + "&" + versionAndLanguage +
            "&GainCoin=Coin:100:1600&GainReason=GameGives&Level=1",
        "/v1/CoinItem?" + package + "&" + versionAndLanguage + "&GainCoin=Coin:25:1625&Level=1",
        "/v1/CoinItem?" + package + "&" + versionAndLanguage + "&GainCoin=Coin:0:1625&Level=1",
        "/v1/CoinItem?" + package + "&" + versionAndLanguage + "&LostCoin=Coin:40:1585&Level=1",
    };
    std::vector<std::string> lines = server.requestLines();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], "GET " + expected[i] + " HTTP/1.1");
    }

    // The address is logged with host texts as they were encoded, but without the package
    // identifier, which is also the data file's password; each answer is logged.
    std::string shown = expected[0];
    shown.replace(shown.find("com.ex%26pkg_android"), std::string("com.ex%26pkg_android").size(),
                  "-");
    EXPECT_TRUE(logged("track info url is " + server.url(shown) + ","));
    for (const std::string& line : logs_)
        EXPECT_EQ(line.find("com.ex%26pkg"), std::string::npos) << line;
    EXPECT_TRUE(pumpUntil([&] {
        return logged("track info event response code is 200,-- CoinItem,--") &&
               logged("track info event response code is 200,-- Login,--");
    }));
}

TEST_F(Tracking, APurchaseAndTheHourlyBonusAreReported) {
    SKIP_ON_WEB("threads or sockets for a loopback server");
    LoopbackServer server({loopback::reply("200 OK", "")}, true);
    TrackingApplication app(server.url(""));
    GameStatistics* statistics = app.getGameStatistics();
    statistics->setCash(150);
    // A negative count credits nothing and is reported all the same.
    app.nativePaySuccess(-40, "order-9", "goods-9");
    statistics->setbonusTimeStart(eng::Clock::shared()->now().seconds - 7200);
    {
        // A fresh table's 500 chips and two hours of bonus.
        TableHarness table;
    }
    ASSERT_TRUE(pumpUntil([&] { return server.requestLines().size() == 2; }));
    const std::vector<std::string> lines = server.requestLines();
    EXPECT_EQ(lines[0].rfind("GET /v1/Pay?", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("&OrderId=order-9&PayType=android&GoodsId=goods-9&Num=1"
                            "&Coin=Coin:0:150&"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("GET /v1/CoinItem?", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("&GainCoin=Coin:200:"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("&GainReason=GameGives&"), std::string::npos) << lines[1];
}

TEST_F(Tracking, TheFixedPathIsAddedOnlyWhereTheAddressLacksIt) {
    SKIP_ON_WEB("threads or sockets for a loopback server");
    struct Case {
        const char* address;  // the path the tracking address ends with
        const char* sent;     // the path of the request
    };
    const Case cases[] = {
        {"", "/v1/Login"},
        {"/", "/v1/Login"},
        {"/track", "/track/v1/Login"},
        {"/track/", "/track/v1/Login"},
        {"/v1/", "/v1/Login"},
        {"/v1", "/v1/Login"},
        {"/track/v1/", "/track/v1/Login"},
        {"/v1/track/", "/v1/track/v1/Login"},
        {"/apiv1/", "/apiv1/v1/Login"},
        {"/v2/", "/v2/v1/Login"},
    };
    for (const Case& c : cases) {
        LoopbackServer server({loopback::reply("200 OK", "")});
        TrackingApplication app(server.url(c.address));
        app.requestTrackInfo("Login", "Level=1");
        ASSERT_TRUE(pumpUntil([&] { return !server.requestLines().empty(); })) << c.address;
        EXPECT_EQ(server.requestLines()[0], std::string("GET ") + c.sent + "?Level=1 HTTP/1.1")
            << c.address;
        eng::HttpClient::getInstance()->shutdown();
    }
}

TEST_F(Tracking, EveryEventCarriesTheHighestOpenCasino) {
    SKIP_ON_WEB("threads or sockets for a loopback server");
    LoopbackServer server({loopback::reply("200 OK", "")}, true);
    TrackingApplication app(server.url(""));
    app.launch();
    ASSERT_TRUE(pumpUntil([&] { return server.requestLines().size() == 1; }));
    EXPECT_NE(server.requestLines()[0].find("&Level=1 HTTP"), std::string::npos);
    // Casinos open out of order: the highest open one counts, not how many are open.
    GameStatistics* statistics = app.getGameStatistics();
    statistics->setDeskUnlocked(2, true);
    statistics->setDeskUnlocked(6, true);
    app.requestLoginTrackInfo();
    app.requestPayTrackInfo("order", "goods", 10, 20);
    app.requestGainCoinTrackInfo(100, 120, "GameGives");
    app.requestHandResultTrackInfo(5, 125);
    app.requestHandResultTrackInfo(-5, 120);
    ASSERT_TRUE(pumpUntil([&] { return server.requestLines().size() == 6; }));
    const std::vector<std::string> lines = server.requestLines();
    EXPECT_NE(lines[1].find("&Level=6 HTTP"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("&Level=6&Version="), std::string::npos) << lines[2];
    for (std::size_t i = 3; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find("&Level=6 HTTP"), std::string::npos) << lines[i];
}

TEST_F(Tracking, AFailedRequestIsOnlyLogged) {
    SKIP_ON_WEB("threads or sockets for a loopback server");
    const std::string down = "http://127.0.0.1:" + std::to_string(loopback::closedPort());
    TrackingApplication app(down);
    app.launch();
    app.requestHandResultTrackInfo(-5, 495);
    const std::string failed = "track info event response code is 0,-- CoinItem,--";
    ASSERT_TRUE(pumpUntil([&] {
        for (const std::string& l : logs_)
            if (l.rfind(failed, 0) == 0 && l.size() > failed.size()) return true;
        return false;
    }));
    EXPECT_TRUE(app.hasLaunched());
}

TEST_F(Tracking, WithoutAnAddressNothingIsSent) {
    SKIP_ON_WEB("threads or sockets for a loopback server");
    LoopbackServer server({loopback::reply("200 OK", "")}, true);
    TrackingApplication app("");
    app.launch();
    app.requestPayTrackInfo("order", "goods", 10, 20);
    app.requestHandResultTrackInfo(5, 25);
    pumpUntil([] { return false; }, 300);  // gives a stray request a chance to arrive
    EXPECT_EQ(server.connections(), 0);
    for (const std::string& l : logs_) EXPECT_EQ(l.find("track info"), std::string::npos) << l;
}

}  // namespace
