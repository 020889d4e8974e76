// The table's frame while the bot plays, headless on the built asset pack: the median and the
// 99th percentile of one frame, and the hands played per CPU-second (bot included). No
// application object runs, so nothing is written to disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <ostream>
#include <vector>

#include "AutoPlayer.h"
#include "Config.h"
#include "TestApplication.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_TableFrameDuringBotPlay(benchmark::State& state) {
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    TestApplication app;
    eng::Director::reset();
    Config::setRandomSeed(1);
    std::ostream lines(nullptr);  // the bot's lines are not kept
    auto bot = std::make_unique<desktop::AutoPlayer>(1 << 30, std::nullopt, lines);
    bot->step();  // opens the table
    eng::Director::getInstance()->mainLoop();

    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    int hands = 0;
    const double cpuStart = cpuSeconds();
    for (auto _ : state) {
        if (!bot->step()) {
            // The player went broke: a fresh table goes on.
            hands += bot->handsPlayed();
            bot = std::make_unique<desktop::AutoPlayer>(1 << 30, std::nullopt, lines);
            probes::openTableInNormalPlay();
        }
        const auto start = std::chrono::steady_clock::now();
        eng::Director::getInstance()->mainLoop();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const double cpu = cpuSeconds() - cpuStart;
    hands += bot->handsPlayed();

    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["hands"] = hands;
    state.counters["hands_per_cpu_s"] = hands / cpu;
    bot.reset();
    eng::Director::reset();
    eng::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_TableFrameDuringBotPlay)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
