#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "RunnerOptions.h"
#include "tests/SkipOnWeb.h"

namespace {

using desktop::RunnerOptions;

bool parse(std::vector<const char*> args, RunnerOptions& options, std::string& error) {
    args.insert(args.begin(), "blackjack");
    return desktop::parseRunnerOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(RunnerOptions, ReadsEveryFlag) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless",
                       "--data-dir",
                       "d",
                       "--frames",
                       "600",
                       "--kill-at-frame",
                       "450",
                       "--seed",
                       "7",
                       "--clock",
                       "1700000000",
                       "--screenshot",
                       "s.png",
                       "--autoplay",
                       "200",
                       "--bet",
                       "25",
                       "--tracking-url",
                       "http://127.0.0.1:9/",
                       "--no-open-urls",
                       "--training",
                       "--shop-answer",
                       "2000",
                       "--picture-scale",
                       "2",
                       "--frame-stats",
                       "--window",
                       "1600x960"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(*o.frames, 600u);
    EXPECT_EQ(*o.killAt, 450u);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.clock, 1700000000);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(*o.autoplay, 200);
    EXPECT_EQ(*o.bet, 25);
    EXPECT_TRUE(o.training);
    EXPECT_EQ(o.trackingUrl, "http://127.0.0.1:9/");
    EXPECT_FALSE(o.openUrls);
    EXPECT_EQ(*o.shopAnswer, 2000);
    EXPECT_TRUE(o.frameStats);
    EXPECT_EQ(o.windowWidth, 1600);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_EQ(*o.pictureScale, 2);
}

TEST(RunnerOptions, TrackingFollowsTheBuildUnlessTheFlagSaysOtherwise) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.trackingUrl, BJ_TRACKING_URL);
    ASSERT_TRUE(parse({"--tracking-url", ""}, o, error));
    EXPECT_EQ(o.trackingUrl, "");
    EXPECT_FALSE(parse({"--tracking-url"}, o, error));
}

// A window opens store and web pages unless told not to; a headless run never does.
TEST(RunnerOptions, PagesOpenOnlyInAWindowWithoutNoOpenUrls) {
    const struct {
        std::vector<const char*> args;
        bool opens;
    } cases[] = {
        {{}, true},
        {{"--no-open-urls"}, false},
        {{"--headless"}, false},
        {{"--headless", "--no-open-urls"}, false},
    };
    for (const auto& c : cases) {
        RunnerOptions o;
        std::string error;
        ASSERT_TRUE(parse(c.args, o, error)) << error;
        EXPECT_EQ(o.openUrls, c.opens) << c.args.size() << " arguments";
    }
}

TEST(RunnerOptions, RejectsBadArguments) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--seed", "-1"},
        {"--bet", "5"},
        {"--autoplay", "ten"},
        {"--training"},
        {"--clock", "99999999999999999999"},
        {"--what"},
        {"--shop-answer", "lots"},
        {"--kill-at-frame"},
        {"--kill-at-frame", "-3"},
        {"--data-dir", ""},
        {"--assets", ""},  // not the default folders without a word
        {"--screenshot", ""},
        // A flag is never the value of the flag before it.
        {"--data-dir", "--headless"},
        {"--screenshot", "--frames"},
        {"--assets", "-h"},
        {"--tracking-url", "--no-open-urls"},
        // Chips a purchase brings are at least one.
        {"--shop-answer", "0"},
        {"--shop-answer", "-1"},
        // Decimal digits only.
        {"--frames", "+5"},
        {"--frames", " 5"},
        {"--frames", "5 "},
        {"--seed", "0x10"},
        {"--kill-at-frame", "-0"},
        // A window's size is two numbers of pixels.
        {"--window", "1600"},
        {"--window", "0x480"},
        {"--window", "800x"},
        {"--window", "800x-480"},
        // The pack has two picture sets only.
        {"--picture-scale", "0"},
        {"--picture-scale", "3"},
    };
    for (const auto& args : bad) {
        RunnerOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error))
            << args[0] << " '" << (args.size() > 1 ? args[1] : "") << "'";
        EXPECT_FALSE(error.empty());
    }
}

// The runner itself refuses an asset folder it cannot use, rather than playing on without
// pictures or stopping on an uncaught error.
TEST(RunnerOptions, UnusableAssetFolderEndsTheRunnerWithAnError) {
    SKIP_ON_WEB("processes");
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "asset-folders";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_symlink(dir / "loop", dir / "loop");
    { std::ofstream(dir / "file") << "not a folder"; }
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", (dir / "no-such-folder").string()},
        {"a file", (dir / "file").string()},
        {"a link loop", (dir / "loop").string()},
        {"a name too long", (dir / std::string(300, 'a')).string()},
    };
    for (const auto& c : cases) {
        const std::string command = std::string("'") + BJ_BLACKJACK_EXE +
                                    "' --headless --frames 1 --data-dir '" + dir.string() +
                                    "' --assets '" + c.path + "' 2>&1";
        FILE* out = ::popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
        const int status = ::pclose(out);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.what << ": " << text;
        EXPECT_NE(text.find("the asset folder"), std::string::npos) << c.what << ": " << text;
    }
    std::filesystem::remove_all(dir);
}

TEST(RunnerOptions, DefaultDataDirectoryFollowsXdg) {
    RunnerOptions o;
    std::string error;
    setenv("XDG_DATA_HOME", "xdg", 1);
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.dataDir, "xdg/blackjack");
    unsetenv("XDG_DATA_HOME");
}

TEST(RunnerOptions, CasinoIsOneToSevenAndNeedsAutoplay) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--autoplay", "5", "--casino", "4"}, o, error)) << error;
    EXPECT_EQ(*o.casino, 4);
    const std::vector<std::vector<const char*>> bad = {
        {"--casino", "2"},
        {"--autoplay", "1", "--casino", "0"},
        {"--autoplay", "1", "--casino", "8"},
        {"--autoplay", "1", "--casino"},
    };
    for (const auto& args : bad) {
        RunnerOptions rejected;
        EXPECT_FALSE(parse(args, rejected, error)) << args.back();
    }
}

}  // namespace
