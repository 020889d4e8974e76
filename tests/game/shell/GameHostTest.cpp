// The application's host requests: what reaches the host, what comes back, and the fixed
// texts used when the host cannot answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApplication.h"

namespace {

TEST(GameHost, RequestsReachTheHost) {
    TestApplication app;
    app.openURL("market://details?id=x");
    app.showInterAD();
    app.getGoodsItemNumber();
    app.startCoinCar();
    app.openRateUS();
    app.openMoreGame();
    app.buyChips();
    EXPECT_EQ(app.host.calls(),
              (std::vector<std::string>{"setRecommend market://details?id=x", "showInterAdView",
                                        "getGoodsItemNumber", "startCoinCarAct", "rate", "moreGame",
                                        "buyChips"}));
}

TEST(GameHost, DeviceFactsAndTheirFallbacks) {
    TestApplication app;
    EXPECT_EQ(app.getAppVersion()->getString(), "");
    EXPECT_EQ(app.getPackageID(), "packageIDNULL_android");
    EXPECT_EQ(app.getOSVersion(), "osversionNULL");
    EXPECT_EQ(app.getUUID(), "DeviceIDNULL");
    EXPECT_EQ(app.getCountry(), "DeviceIDNULL");
    EXPECT_EQ(app.getLanguage(), "languagenull");
    EXPECT_EQ(app.getBrand(), "brandNULL");

    app.host.setAnswer("getVersionName", "2.1.0");
    app.host.setAnswer("getPackageId", "com.example.bj");
    app.host.setAnswer("getOSVersion", "Linux 6.1");  // as it is
    app.host.setAnswer("getDeviceId", "a b");
    app.host.setAnswer("getCountry", "US");
    app.host.setAnswer("getLanguage", "en_US");
    app.host.setAnswer("getBrand", "Caf\xc3\xa9");
    EXPECT_EQ(app.getAppVersion()->getString(), "2.1.0");
    EXPECT_EQ(app.getPackageID(), "com.example.bj_android");
    EXPECT_EQ(app.getOSVersion(), "Linux 6.1");
    EXPECT_EQ(app.getUUID(), "a%20b");
    EXPECT_EQ(app.getCountry(), "US");
    EXPECT_EQ(app.getLanguage(), "en_US");
    EXPECT_EQ(app.getBrand(), "Caf%C3%A9");
}

TEST(GameHost, UrlEncodeKeepsOnlyTheUnreservedSet) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"x&y=z#", "x%26y%3Dz%23"},
        {"\xff", "%FF"},
        {"/?+%", "%2F%3F%2B%25"},
        {"Big Co", "Big%20Co"},
        {"en_US", "en_US"},
        {"Caf\xc3\xa9", "Caf%C3%A9"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameApplication::url_encode(c.text), c.encoded) << c.text;
}

}  // namespace
