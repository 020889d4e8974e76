// A launch against its floor, as whole processes: the time from exec to the first frame
// presented in a window (each program says when on a pipe, --first-frame-fd), of the game and
// of a bare SDL window that opens its window the same way; and the home menu's peak memory
// against the bare window's. The two run in turn, alternating
// which goes first, and each pair gives a ratio, so that the ratio holds while the machine's
// speed drifts. Needs a display (xvfb-run). BJ_LAUNCH_GAME names another build of the game
// to time instead of this one's (a build before a change, against the same floor). A second
// floor is the bare window showing a picture as its first frame (bare_window --picture): the
// part of the launch's extra that any first picture costs on this renderer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = -1;      // from fork to the program's byte on the pipe; -1 when it gave none
    double peakMiB = 0;  // the process's peak resident memory
};

Run run(const std::vector<std::string>& command) {
    Run result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        // What the programs print would run into the benchmark's table.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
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
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) result.peakMiB = usage.ru_maxrss / 1024.0;
    }
    if (told) result.ms = std::chrono::duration<double, std::milli>(end - start).count();
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string temporaryDataDir() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/launch-bench-" + std::to_string(getpid());
}

// The game on a data folder its first launch made, out by the frame count after `frames`.
std::vector<std::string> gameCommand(const std::string& dataDir, int frames) {
    const char* other = std::getenv("BJ_LAUNCH_GAME");
    return {other ? other : BJ_BLACKJACK_EXE,
            "--data-dir",
            dataDir,
            "--assets",
            BJ_ASSETS_DIR,
            "--frames",
            std::to_string(frames),
            "--no-open-urls",
            "--tracking-url",
            ""};
}

// The game and the bare window (`bare`) in turn, alternating which goes first; `figure` picks
// what is compared of each run. Reports the medians and the median of the pairs' ratios.
void paired(benchmark::State& state, int frames, double Run::*figure, const char* unit,
            const std::vector<std::string>& bare = {BJ_BARE_WINDOW_EXE}) {
    const std::string dataDir = temporaryDataDir();
    const std::vector<std::string> game = gameCommand(dataDir, frames);
    if (run(game).ms < 0 || run(bare).ms < 0) {
        state.SkipWithError("a program did not present its first frame (no display?)");
        return;
    }
    std::vector<double> games, bares, ratios;
    bool gameFirst = true;
    for (auto _ : state) {
        Run g, b;
        if (gameFirst) {
            g = run(game);
            b = run(bare);
        } else {
            b = run(bare);
            g = run(game);
        }
        gameFirst = !gameFirst;
        if (g.ms < 0 || b.ms < 0) {
            state.SkipWithError("a launch did not present its first frame");
            break;
        }
        state.SetIterationTime(g.ms / 1000);
        games.push_back(g.*figure);
        bares.push_back(b.*figure);
        ratios.push_back(g.*figure / b.*figure);
    }
    state.counters[std::string("game_") + unit] = median(games);
    state.counters[std::string("bare_") + unit] = median(bares);
    state.counters["ratio"] = median(ratios);
    std::system(("rm -rf '" + dataDir + "'").c_str());
}

// Exec to the first frame presented; the game leaves three frames later.
void LaunchAgainstBareWindow(benchmark::State& state) {
    paired(state, 3, &Run::ms, "ms");
}
BENCHMARK(LaunchAgainstBareWindow)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

// The same against the bare window whose first frame shows a picture.
void LaunchAgainstBareWindowWithAPicture(benchmark::State& state) {
    paired(state, 3, &Run::ms, "ms", {BJ_BARE_WINDOW_EXE, "--picture"});
}
BENCHMARK(LaunchAgainstBareWindowWithAPicture)
    ->UseManualTime()
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);

// Peak memory of the home menu: the splash's second and three seconds of the menu, the
// pictures decoded ahead by then, against the bare window's.
void HomeMenuMemoryAgainstBareWindow(benchmark::State& state) {
    paired(state, 240, &Run::peakMiB, "MiB");
}
BENCHMARK(HomeMenuMemoryAgainstBareWindow)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
