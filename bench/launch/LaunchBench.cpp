// A launch against its floor, as whole processes: the time from exec to the first frame
// presented in a window (each program says when on a pipe, --first-frame-fd), of the game and
// of a bare SDL window that opens its window the same way. The two run in turn, alternating
// which goes first, and each pair gives a ratio, so that the ratio holds while the machine's
// speed drifts. Needs a display (xvfb-run). BJ_LAUNCH_GAME names another build of the game
// to time instead of this one's (a build before a change, against the same floor).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Milliseconds from fork to the program's byte on the pipe; negative when it gave none.
double launchMs(const std::vector<std::string>& command) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::vector<std::string> args = command;
        args.push_back("--first-frame-fd");
        args.push_back(std::to_string(pipeFds[1]));
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char presented = 0;
    const bool told = child > 0 && read(pipeFds[0], &presented, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return told ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void LaunchAgainstBareWindow(benchmark::State& state) {
    const std::string dataDir =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/launch-bench-" +
        std::to_string(getpid());
    // A few frames after the first, then out by the frame count: a launch as a player's,
    // on a data folder the first launch made.
    const char* other = std::getenv("BJ_LAUNCH_GAME");
    const std::vector<std::string> game = {other ? other : BJ_BLACKJACK_EXE,
                                           "--data-dir",
                                           dataDir,
                                           "--assets",
                                           BJ_ASSETS_DIR,
                                           "--frames",
                                           "3",
                                           "--no-open-urls",
                                           "--tracking-url",
                                           ""};
    const std::vector<std::string> bare = {BJ_BARE_WINDOW_EXE};
    if (launchMs(game) < 0 || launchMs(bare) < 0) {
        state.SkipWithError("a program did not present its first frame (no display?)");
        return;
    }
    std::vector<double> games, bares, ratios;
    bool gameFirst = true;
    for (auto _ : state) {
        double g = 0, b = 0;
        if (gameFirst) {
            g = launchMs(game);
            b = launchMs(bare);
        } else {
            b = launchMs(bare);
            g = launchMs(game);
        }
        gameFirst = !gameFirst;
        if (g < 0 || b < 0) {
            state.SkipWithError("a launch did not present its first frame");
            break;
        }
        state.SetIterationTime(g / 1000);
        games.push_back(g);
        bares.push_back(b);
        ratios.push_back(g / b);
    }
    state.counters["game_ms"] = median(games);
    state.counters["bare_ms"] = median(bares);
    state.counters["ratio"] = median(ratios);
    std::system(("rm -rf '" + dataDir + "'").c_str());
}
BENCHMARK(LaunchAgainstBareWindow)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
