#include <gtest/gtest.h>

#include <vector>

#include "RunnerOptions.h"

namespace {

using desktop::RunnerOptions;

bool parse(std::vector<const char*> args, RunnerOptions& options, std::string& error) {
    args.insert(args.begin(), "blackjack");
    return desktop::parseRunnerOptions(static_cast<int>(args.size()), args.data(), options,
                                       error);
}

TEST(RunnerOptions, ReadsEveryFlag) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--data-dir", "d", "--frames", "600", "--seed", "7",
                       "--clock", "1700000000", "--screenshot", "s.png", "--autoplay", "200",
                       "--bet", "25", "--frame-stats"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(*o.frames, 600u);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.clock, 1700000000);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(*o.autoplay, 200);
    EXPECT_EQ(*o.bet, 25);
    EXPECT_TRUE(o.frameStats);
}

TEST(RunnerOptions, RejectsBadArguments) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},           {"--frames", "0"},     {"--frames", "12x"},
        {"--seed", "-1"},       {"--bet", "5"},        {"--autoplay", "ten"},
        {"--clock", "99999999999999999999"},           {"--what"},
    };
    for (const auto& args : bad) {
        RunnerOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(RunnerOptions, DefaultDataDirectoryFollowsXdg) {
    RunnerOptions o;
    std::string error;
    setenv("XDG_DATA_HOME", "xdg", 1);
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.dataDir, "xdg/blackjack");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
