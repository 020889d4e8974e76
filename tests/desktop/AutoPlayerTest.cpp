#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "AutoPlayerTestSupport.h"
#include "BJKGamePlayScene.h"
#include "engine/Director.h"

namespace {

// Runs the bot to its end; its lines.
std::string play(desktop::AutoPlayer& bot, std::ostringstream& out, int maxFrames = 200000) {
    for (int frame = 0; frame < maxFrames && bot.step(); ++frame) {
        eng::Director::getInstance()->mainLoop();
    }
    return out.str();
}

std::string field(const std::string& line, const std::string& name) {
    std::size_t at = line.find(name + " ");
    if (at == std::string::npos) return "";
    at += name.size() + 1;
    return line.substr(at, line.find(" |", at) - at);
}

// The lines without their frames: in one process the second run skips the pop-ups of
// achievements the first one announced, and its hands start at other frames.
std::string withoutFrames(std::string lines) {
    for (std::size_t at = lines.find(" | frames "); at != std::string::npos;
         at = lines.find(" | frames ", at)) {
        lines.erase(at, lines.find(" |", at + 3) - at);
    }
    return lines;
}

TEST(AutoPlayer, SameSeedSameLines) {
    autoplayTest::AssetsApplication app;
    auto run = [](unsigned seed) {
        autoplayTest::openTable(1, seed);
        std::ostringstream out;
        desktop::AutoPlayer bot(25, std::nullopt, out);
        return withoutFrames(play(bot, out));
    };
    const std::string first = run(5);
    EXPECT_NE(first.find("hand 25:"), std::string::npos);
    EXPECT_NE(first.find("stopped: done"), std::string::npos) << first;
    EXPECT_EQ(run(5), first);
    EXPECT_NE(run(6), first);
}

// The summary is a whole line, also when the run ends before the bot has played its hands.
TEST(AutoPlayer, SummaryIsALineWhenTheRunEndsEarly) {
    autoplayTest::AssetsApplication app;
    autoplayTest::openTable(1, 5);
    std::ostringstream out;
    {
        desktop::AutoPlayer bot(25, std::nullopt, out);
        play(bot, out, 600);
    }
    const std::string lines = out.str();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), '\n');
    const std::string last = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
    EXPECT_EQ(last.rfind("autoplay: ", 0), 0u) << last;
    EXPECT_NE(last.find("stopped: the run ended"), std::string::npos) << last;
    eng::Director::reset();
}

// One hand from a stacked shoe (user, user, dealer up, dealer hole, then the draws): what the
// bot bets and which decisions it taps.
TEST(AutoPlayer, BetsAndFollowsTheStrategyWord) {
    struct Case {
        const char* name;
        int desk;
        std::optional<int> bet;
        std::vector<int> shoe;
        const char* betShown;
        const char* actions;
    };
    const Case cases[] = {
        {"stands on 17", 1, std::nullopt, {10, 7, 10, 8}, "1", "S"},
        {"hits 16 against a ten", 1, 5, {10, 6, 10, 7, 10}, "5", "H"},
        {"doubles 11", 1, 10, {5, 6, 6, 10, 10}, "20", "D"},
        {"hits where doubling is past", 1, 10, {2, 3, 6, 10, 6, 10}, "10", "HHS"},
        {"splits eights", 1, 10, {8, 8, 10, 7, 10, 10}, "10", "PSS"},
        {"splits aces", 1, 10, {1, 1, 7, 10, 9, 8}, "10", "PSS"},
        {"plays eights by their total when it may not split",
         1,
         300,
         {8, 8, 10, 7, 10},
         "300",
         "H"},
        {"lets insurance lapse", 1, 10, {10, 9, 1, 7}, "10", "S"},
        {"bets the minimum where there is one", 4, std::nullopt, {10, 7, 10, 8}, "25", "S"},
    };
    autoplayTest::AssetsApplication app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BJKGamePlayScene* table = autoplayTest::openTable(c.desk, 9);
        autoplayTest::stackShoe(table, c.shoe);
        std::ostringstream out;
        desktop::AutoPlayer bot(1, c.bet, out);
        const std::string lines = play(bot, out);
        const std::string line = lines.substr(0, lines.find('\n'));
        EXPECT_EQ(field(line, "bet"), c.betShown) << line;
        EXPECT_EQ(field(line, "actions"), c.actions) << line;
        EXPECT_EQ(line.find("insurance"), std::string::npos) << line;
        EXPECT_EQ(bot.stopReason(), "done") << lines;
    }
    eng::Director::reset();
}

// The bot from the launch on: past the splash, play on the home menu, a casino on the map
// (the one asked for, or the highest open), its hands, then out by the back buttons, the
// back key and the quit layer's exit, which ends the game.
TEST(AutoPlayer, WalksInFromTheHomeMenuAndOutThroughTheQuitLayer) {
    struct Case {
        std::optional<int> casino;
        int open;  // casinos 1 to `open` are open
        const char* sitsDown;
        const char* reason;
    } cases[] = {
        {std::nullopt, 1, "autoplay: casino 1, The Mirage\n", "done"},
        {std::nullopt, 3, "autoplay: casino 3, Treasure Island\n", "done"},
        {1, 3, "autoplay: casino 1, The Mirage\n", "done"},
        {2, 1, nullptr, "casino 2 is not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason + std::string(" at ") + std::to_string(c.casino.value_or(0)));
        eng::Director::reset();
        autoplayTest::AssetsApplication app;
        for (int n = 1; n <= c.open; ++n) app.app->getGameStatistics()->setDeskUnlocked(n, true);
        std::ostringstream out;
        desktop::AutoPlayer bot(2, std::nullopt, out);
        if (c.casino) bot.setCasino(*c.casino);
        const std::string lines = play(bot, out);
        EXPECT_EQ(bot.stopReason(), c.reason) << lines;
        EXPECT_TRUE(eng::Director::getInstance()->hasEnded()) << lines;
        EXPECT_EQ(lines.find("autoplay: casino") != std::string::npos, c.sitsDown != nullptr);
        if (c.sitsDown) {
            EXPECT_EQ(lines.rfind(c.sitsDown, 0), 0u) << lines;
            EXPECT_NE(lines.find("hand 2:"), std::string::npos) << lines;
        }
    }
    eng::Director::reset();
}

// A hand that lifts the cash to Caesars Palace's count: the table announces the casino, the
// bot says so, closes the announcement and plays on.
TEST(AutoPlayer, AnnouncesACasinoOpenedDuringItsRunAndPlaysOn) {
    autoplayTest::AssetsApplication app;
    BJKGamePlayScene* table = autoplayTest::openTable(1, 9);
    autoplayTest::stackShoe(table, {10, 10, 10, 8});
    BJKGamePlayer* user = table->getgamePlayer_User();
    table->userCashBonus(
        user, tableServices::config()->getUnlockChipsCount(2) - 1 - user->getcashAcount());
    std::ostringstream out;
    desktop::AutoPlayer bot(2, 1, out);
    const std::string lines = play(bot, out);
    const std::size_t first = lines.find("hand 1:");
    const std::size_t news = lines.find("autoplay: casino 2 open, Caesars Palace\n");
    const std::size_t second = lines.find("hand 2:");
    ASSERT_NE(news, std::string::npos) << lines;
    EXPECT_LT(first, news);
    EXPECT_LT(news, second);
    EXPECT_NE(second, std::string::npos);
    EXPECT_EQ(bot.stopReason(), "done") << lines;
    eng::Director::reset();
}

}  // namespace
