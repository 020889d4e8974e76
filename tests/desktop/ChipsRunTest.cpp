// The runner's bot and the chip economy: broke in normal play it waits out the free-chips
// hour on the game clock, or buys from a shop that answers at once, and plays on; its output
// shows each grant and each purchase.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#ifdef BJ_BLACKJACK_EXE

namespace {

struct RunResult {
    std::string output;
    int exitCode = -1;
};

// Runs the headless runner with these arguments on a fresh data directory.
RunResult runHeadless(const std::string& arguments) {
    std::string tmpl = ::testing::TempDir() + "chipsrun.XXXXXX";
    std::vector<char> dir(tmpl.begin(), tmpl.end());
    dir.push_back('\0');
    RunResult run;
    if (!::mkdtemp(dir.data())) return run;
    const std::string command = std::string(BJ_BLACKJACK_EXE) + " --headless --data-dir " +
                                dir.data() + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ChipsRun, BrokeTheBotGetsChipsAndPlaysOn) {
    struct Case {
        const char* name;
        const char* arguments;
        const char* chipsLine;
    };
    // Every hand stakes all the bot has: it goes broke again and again.
    const Case cases[] = {
        {"it waits out the hour", "--autoplay 10 --bet 100000 --seed 1",
         "free chips: +100, cash 100\n"},
        {"the shop answers at once", "--autoplay 10 --bet 100000 --seed 1 --shop-answer 2000",
         "bought chips: +2000, cash 2000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = runHeadless(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::size_t chips = run.output.find(c.chipsLine);
        ASSERT_NE(chips, std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\nhand ", chips), std::string::npos) << "it plays on";
        EXPECT_NE(run.output.find("10 hands"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("stopped: done"), std::string::npos) << run.output;
    }
}

}  // namespace

#endif  // BJ_BLACKJACK_EXE
