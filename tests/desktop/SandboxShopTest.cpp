// The desktop's sandbox shop without a window: an automatic answer completes every request,
// without one nothing is completed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SandboxShop.h"
#include "TestApplication.h"
#include "engine/Director.h"

namespace {

TEST(SandboxShop, AnswersAtOnceOrNotAtAll) {
    struct Case {
        std::optional<int> answer;
        int waiting;  // bought chips waiting for the table after two requests
    };
    for (const Case& c : {Case{2000, 4000}, Case{-5, 0}, Case{std::nullopt, 0}}) {
        SCOPED_TRACE(c.answer.value_or(0));
        TestApplication app;
        desktop::SandboxShop shop(c.answer, {});
        shop.open();
        shop.open();
        // Completed purchases arrive as a host reports them: on the main thread, next frame.
        EXPECT_EQ(app.getGameStatistics()->getChipsBuyNow(), 0);
        eng::Director::getInstance()->mainLoop();
        EXPECT_EQ(app.getGameStatistics()->getChipsBuyNow(), c.waiting);
        EXPECT_EQ(app.getisChipsUpdated(), c.answer ? 1 : 0);
        eng::Director::reset();
    }
}

TEST(SandboxShop, TheChosenPackIsBought) {
    // The host's dialog answers with a label's index, or -1 when cancelled.
    struct Case {
        int chosen;
        int waiting;
    };
    for (const Case& c : {Case{1, 2000}, Case{-1, 0}, Case{3, 0}}) {
        SCOPED_TRACE(c.chosen);
        TestApplication app;
        std::vector<std::string> offered;
        desktop::SandboxShop shop(std::nullopt,
                                  [&offered, &c](const std::string&, const std::string&,
                                                 const std::vector<std::string>& labels,
                                                 std::function<void(int)> chosen) {
                                      offered = labels;
                                      chosen(c.chosen);
                                  });
        shop.open();
        eng::Director::getInstance()->mainLoop();
        ASSERT_EQ(offered.size(), desktop::SandboxShop::packs().size());
        EXPECT_EQ(offered[1], "2,000 chips");
        EXPECT_EQ(app.getGameStatistics()->getChipsBuyNow(), c.waiting);
        eng::Director::reset();
    }
}

TEST(SandboxShop, EveryOrderHasItsOwnId) {
    desktop::SandboxShop shop(std::nullopt, {});
    const std::string first = shop.nextOrderId();
    EXPECT_EQ(first.rfind("sandbox-", 0), 0u);
    EXPECT_NE(shop.nextOrderId(), first);
    EXPECT_FALSE(desktop::SandboxShop::packs().empty());
}

}  // namespace
