// The day's interstitial budget: 5 result layers per advert until one has been shown on a
// day, then none until a later day; the table spends the application's budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RecordsTestSupport.h"
#include "TableHarness.h"
#include "TestApplication.h"
#include "engine/PreferenceStore.h"

namespace {

class AdvertBudget : public records_test::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        eng::PreferenceStore::resetForTests();
    }
    void TearDown() override {
        eng::PreferenceStore::resetForTests();
        RecordsFixture::TearDown();
    }
    static std::string storedDay() {
        return eng::PreferenceStore::getInstance()->getStringForKey("ShowAdsDate");
    }
    static bool storedFlag() {
        return eng::PreferenceStore::getInstance()->getBoolForKey("Isshowadsdatetoday");
    }
};

TEST_F(AdvertBudget, FollowsTheDayOfTheLastAdvertAcrossRestarts) {
    const struct Step {
        const char* what;
        int day;           // days after 2015-3-7
        bool showAdvert;   // a run that shows an advert comes before the checked launch
        int budget;        // after the launch
        const char* date;  // "ShowAdsDate" after it
        bool flag;         // "Isshowadsdatetoday" after it
    } steps[] = {
        {"first run", 0, false, 5, "", false},
        {"an advert shown, a restart the same day", 0, true, 0, "2015-3-7", true},
        {"the next day", 1, false, 5, "2015-3-8", false},
        {"an advert that day", 1, true, 0, "2015-3-8", true},
        {"the clock set back a day", 0, false, 0, "2015-3-8", true},
        {"the clock back on the stored day", 1, false, 0, "2015-3-8", true},
        {"the clock past it", 2, false, 5, "2015-3-9", false},
    };
    for (const Step& step : steps) {
        setDay(step.day);
        if (step.showAdvert) {
            TestApplication app;
            app.launch();
            app.showedAdmobToday();
        }
        TestApplication app;
        app.launch();
        EXPECT_EQ(app.getAdsNumInPlayScene(), step.budget) << step.what;
        EXPECT_EQ(storedDay(), step.date) << step.what;
        EXPECT_EQ(storedFlag(), step.flag) << step.what;
    }
}

TEST_F(AdvertBudget, ComingBackOnALaterDayRenewsIt) {
    TestApplication app;
    app.launch();
    app.showedAdmobToday();
    app.setAdsNumInPlayScene(0);
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(app.getAdsNumInPlayScene(), 0);
    setDay(1);
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(app.getAdsNumInPlayScene(), 5);
}

TEST_F(AdvertBudget, TheTableSpendsItAndMarksTheDay) {
    TestApplication app;
    app.launch();
    ASSERT_EQ(app.getAdsNumInPlayScene(), 5);
    {
        TableHarness h;
        ASSERT_TRUE(h.waitForBetting());
        for (int shown = 1; shown <= 5; ++shown) {
            h.user()->setisResultConfirmPop(true);
            h.table()->addGameResultLayer();
            h.table()->existPress(nullptr);
            h.frame();
        }
    }
    const auto& calls = app.host.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showInterAdView"), 1);
    EXPECT_EQ(app.getAdsNumInPlayScene(), 0);
    EXPECT_EQ(app.getlastInterAdTime(), clock_.now().seconds);
    EXPECT_EQ(storedDay(), "2015-3-7");
    EXPECT_TRUE(storedFlag());
}

}  // namespace
