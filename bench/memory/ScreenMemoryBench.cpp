// Each screen's memory against its floor, as whole processes: the game walked by touches to
// the screen (screen_visit) and, once the screen keeps only what it shows and what it decodes
// ahead, its resident memory; against a bare program that opens the same window and renderer
// and holds the same textures (bare_pictures, given the textures the game's visit held). The
// two run in turn, alternating which goes first, and each pair gives a ratio, so that the
// ratio holds while the machine drifts. The table is also measured in windows of 1600 x 960
// and 2340 x 1080, which draw from the pictures drawn at twice the detail. Needs a display
// (xvfb-run). BJ_MEMORY_VISIT names another build's screen_visit to measure instead of this
// one's (a build before a change, against the same floor).
//
// Counters: game_MiB and bare_MiB (medians of the resident memory on the screen), ratio (the
// median of the pairs' ratios), pictures_MiB (the textures' pixels, 4 bytes each: what the
// picture set of the screen takes wherever the renderer keeps it) and textures (how many);
// the label names the SDL render driver.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Report {
    double rssMiB = -1;  // -1: the program failed or wrote no report
    double picturesMiB = 0;
    int textures = 0;
    std::string renderer;
};

Report readReport(const std::string& path) {
    Report report;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "rss_kib") {
            long kib = -1;
            fields >> kib;
            report.rssMiB = kib / 1024.0;
        } else if (kind == "renderer") {
            fields >> report.renderer;
        } else if (kind == "file" || kind == "other") {
            double w = 0, h = 0;
            fields >> w >> h;
            report.picturesMiB += w * h * 4 / (1024 * 1024);
            ++report.textures;
        }
    }
    return report;
}

// Runs the program to its end, what it prints thrown away; its report, or a failed one.
Report run(std::vector<std::string> command, const std::string& reportPath) {
    std::remove(reportPath.c_str());
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& a : command) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    return readReport(reportPath);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/screen-memory-" + std::to_string(getpid());
}

void ScreenMemory(benchmark::State& state, const char* screen, const char* window) {
    const std::string folder = temporaryFolder();
    std::system(("mkdir -p '" + folder + "'").c_str());
    const std::string gameReport = folder + "/game", bareReport = folder + "/bare",
                      textures = folder + "/textures";
    const char* other = std::getenv("BJ_MEMORY_VISIT");
    std::vector<std::string> game = {other ? other : BJ_SCREEN_VISIT_EXE,
                                     screen,
                                     gameReport,
                                     "--data-dir",
                                     folder + "/data",
                                     "--assets",
                                     BJ_ASSETS_DIR,
                                     "--no-open-urls",
                                     "--tracking-url",
                                     ""};
    std::vector<std::string> bare = {BJ_BARE_PICTURES_EXE, textures, BJ_ASSETS_DIR, bareReport};
    if (*window) {
        game.insert(game.end(), {"--window", window});
        bare.push_back(window);
    }
    // The bare program holds the textures of the game's last visit. The first visit also
    // makes the data folder, as a first launch does.
    auto visit = [&] {
        const Report report = run(game, gameReport);
        if (report.rssMiB >= 0) std::system(("cp '" + gameReport + "' '" + textures + "'").c_str());
        return report;
    };
    Report g = visit();
    if (g.rssMiB < 0 || run(bare, bareReport).rssMiB < 0) {
        state.SkipWithError("a program did not reach its screen (no display?)");
        return;
    }
    std::vector<double> games, bares, ratios;
    bool gameFirst = true;
    for (auto _ : state) {
        Report b;
        if (gameFirst) {
            g = visit();
            b = run(bare, bareReport);
        } else {
            b = run(bare, bareReport);
            g = visit();
        }
        gameFirst = !gameFirst;
        if (g.rssMiB < 0 || b.rssMiB < 0) {
            state.SkipWithError("a program did not reach its screen");
            break;
        }
        games.push_back(g.rssMiB);
        bares.push_back(b.rssMiB);
        ratios.push_back(g.rssMiB / b.rssMiB);
    }
    state.counters["game_MiB"] = median(games);
    state.counters["bare_MiB"] = median(bares);
    state.counters["ratio"] = median(ratios);
    state.counters["pictures_MiB"] = g.picturesMiB;
    state.counters["textures"] = g.textures;
    state.SetLabel(g.renderer);
    std::system(("rm -rf '" + folder + "'").c_str());
}

constexpr int kPairs = 5;

BENCHMARK_CAPTURE(ScreenMemory, splash, "splash", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, home, "home", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, map, "map", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, table, "table", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, training, "training", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, statistics, "statistics", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, stats, "stats", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, richest, "richest", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, achievements, "achievements", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, help, "help", "")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, table_1600x960, "table", "1600x960")->Iterations(kPairs);
BENCHMARK_CAPTURE(ScreenMemory, table_2340x1080, "table", "2340x1080")->Iterations(kPairs);

}  // namespace

BENCHMARK_MAIN();
