// A purchase the host reports as completed: the chips, the saved record, the casinos it
// opens and the flag the screens react to.
#include <gtest/gtest.h>

#include "GameStatistics.h"
#include "TestApplication.h"

namespace {

TEST(PaySuccess, CreditsSavesUnlocksAndRaisesTheFlag) {
    TestApplication app;
    GameStatistics* stats = app.getGameStatistics();
    stats->setCash(150);
    stats->setBestCash(150);
    app.nativePaySuccess(2000, "order-1", "chips_2000");
    EXPECT_EQ(stats->getCash(), 2150);
    EXPECT_EQ(stats->getChipsBuyNow(), 2000);
    EXPECT_EQ(stats->getBestCash(), 2150);
    EXPECT_TRUE(stats->isDeskUnlocked(2));  // Caesars Palace opens at 2100
    EXPECT_FALSE(stats->isDeskUnlocked(3));
    EXPECT_EQ(app.getisChipsUpdated(), 1);

    // The record was saved once the purchase was complete: with the best cash and the casino.
    GameStatistics saved;
    saved.loadString(app.records.loadRecord("Game_Statistics"));
    EXPECT_EQ(saved.getCash(), 2150);
    EXPECT_EQ(saved.getChipsBuyNow(), 2000);
    EXPECT_EQ(saved.getBestCash(), 2150);
    EXPECT_TRUE(saved.isDeskUnlocked(2));

    // A second purchase adds up; a negative count credits nothing but still counts.
    app.setisChipsUpdated(0);
    app.nativePaySuccess(100, "order-2", "chips_100");
    app.nativePaySuccess(-50, "order-3", "chips_bad");
    EXPECT_EQ(stats->getChipsBuyNow(), 2100);
    EXPECT_EQ(stats->getCash(), 2250);
    EXPECT_EQ(app.getisChipsUpdated(), 1);
}

// An order id longer than any store's would make every later save fail: the report is
// refused whole, and one at the limit is credited.
TEST(PaySuccess, AnOrderIdLongerThanAnyStoresIsRefused) {
    TestApplication app;
    GameStatistics* stats = app.getGameStatistics();
    stats->setCash(100);
    struct Case {
        std::size_t idBytes;
        int cashAfter;
    } cases[] = {{256, 150}, {257, 150}, {3u << 20, 150}};
    for (const Case& c : cases) {
        app.nativePaySuccess(50, std::string(c.idBytes, 'x'), "chips_50");
        EXPECT_EQ(stats->getCash(), c.cashAfter) << c.idBytes;
    }
}

}  // namespace
