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

TEST(AutoPlayer, SameSeedSameLines) {
    autoplayTest::AssetsApplication app;
    auto run = [](unsigned seed) {
        autoplayTest::openTable(1, seed);
        std::ostringstream out;
        desktop::AutoPlayer bot(25, std::nullopt, out);
        return play(bot, out);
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

}  // namespace
