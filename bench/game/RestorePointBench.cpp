// The table's restore point on a real table (a full shoe and discard pile after some hands of
// bot play, under a running application), written to the data files of a fresh directory:
// - RestorePointAgainstFloor: the frame's share of a restore point (the hand's text built,
//   five records set, the document printed and handed to the writer; goal: 99th percentile
//   at most 0.2 ms) and the whole restore point until the writer has made it durable
//   (compressed, encrypted, written, synced, renamed) against a floor measured in the same
//   loop, alternately: one atomic replacement of the newest data file's bytes with the same
//   syncs. The statistics change at every iteration, so every restore point has a new
//   document to write. Goal: durable/floor at most 1.3.
// - RestorePointText: allocations made building the hand's text (saveGameState).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BuildSettings.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameDataMananger.h"
#include "GameStatistics.h"
#include "RecordingHost.h"
#include "engine/AtomicFile.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
std::atomic<std::size_t> allocationCount{0};
}  // namespace

// Every allocation of the program is counted; the text benchmark reads the count around the
// call it measures. The replacements pair malloc with free, which GCC cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

// Hands the bot plays before measuring: the discard pile and the history fill up.
constexpr int kHandsBefore = 20;

// The audio engine and host come first, so that they outlive the application built on them.
struct BenchPlatform {
    eng::RecordingAudioEngine audio;
    RecordingHost host;
};

// The game's application over the data files: the table reaches its records through it.
class DataFileApplication : public BenchPlatform, public GameApplication {
public:
    explicit DataFileApplication(RecordStore* records)
        : GameApplication(GamePlatform{records, &audio, nullptr, nullptr, &host}) {}
};

// A table in normal play over the data files of a fresh directory, after some hands.
class PlayedTable {
public:
    PlayedTable() {
        eng::setLogSink([](const std::string&) {});
        std::string tmpl = (fs::temp_directory_path() / "restore_point_bench.XXXXXX").string();
        if (::mkdtemp(&tmpl[0])) dir_ = tmpl + "/";
        eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
        store_ = std::make_unique<DataFileRecordStore>(dir_, BJ_PACKAGE_ID, BJ_VERSION_NAME);
        app_ = std::make_unique<DataFileApplication>(store_.get());
        GameStatistics* statistics = tableServices::applicationStatistics();
        eng::RefPtr<GameStatistics> fresh(new GameStatistics());
        fresh->release();
        statistics->loadString(fresh->toString());
        eng::Director::reset();
        Config::setRandomSeed(1);

        desktop::AutoPlayer bot(kHandsBefore, std::nullopt, lines_);
        eng::Director* director = eng::Director::getInstance();
        while (bot.handsPlayed() < kHandsBefore && bot.step()) director->mainLoop();
        table_ = probes::runningTable();
    }
    ~PlayedTable() {
        app_.reset();
        eng::AutoreleasePool::shared().drain();
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
        eng::setLogSink(nullptr);
    }

    BJKGamePlayScene* table() const { return table_; }
    GameDataMananger* dataFiles() const { return store_->manager(); }
    const std::string& dir() const { return dir_; }

private:
    std::ostream lines_{nullptr};
    std::string dir_;
    std::unique_ptr<DataFileRecordStore> store_;
    std::unique_ptr<DataFileApplication> app_;  // goes before the store it saves to
    BJKGamePlayScene* table_ = nullptr;
};

// The data file the saves go to: the newest copy in the directory.
std::string newestCopy(const std::string& dir) {
    std::string newest;
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(dir)) {
        if (name.rfind("GameData_", 0) != 0) continue;
        if (newest.empty() || GameDataMananger::compareFileName(name, newest) > 0) newest = name;
    }
    return dir + newest;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_RestorePointAgainstFloor(benchmark::State& state) {
    PlayedTable played;
    BJKGamePlayScene* table = played.table();
    if (!table || played.dir().empty()) {
        state.SkipWithError("no table to save");
        return;
    }
    GameStatistics* statistics = table->getgameStatistics();
    const int cash = statistics->getCash();
    GameDataMananger* manager = played.dataFiles();
    const std::string floorPath = played.dir() + "floor.bin";
    table->saveRestorePoint();  // the first save creates the copies
    manager->flushSaves();
    std::vector<double> frames;
    double durableTotal = 0, floorTotal = 0;
    int round = 0;
    for (auto _ : state) {
        statistics->setCash(cash + (++round % 2));
        auto start = std::chrono::steady_clock::now();
        table->saveRestorePoint();
        const double frame = millisecondsSince(start);
        manager->flushSaves();
        const double durable = millisecondsSince(start);

        state.PauseTiming();
        std::string bytes;
        eng::readFile(newestCopy(played.dir()), bytes, 1u << 24);
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        eng::writeFileAtomically(floorPath, bytes);
        const double floor = millisecondsSince(start);

        frames.push_back(frame);
        durableTotal += durable;
        floorTotal += floor;
        state.SetIterationTime(durable / 1000);
    }
    const double rounds = static_cast<double>(state.iterations());
    std::sort(frames.begin(), frames.end());
    state.counters["frame_median_ms"] = frames[frames.size() / 2];
    state.counters["frame_p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["durable_ms"] = durableTotal / rounds;
    state.counters["floor_ms"] = floorTotal / rounds;
    state.counters["ratio"] = durableTotal / floorTotal;
    if (!manager->getSaveFailure().empty()) state.SkipWithError("a save failed");
}
BENCHMARK(BM_RestorePointAgainstFloor)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

void BM_RestorePointText(benchmark::State& state) {
    PlayedTable played;
    BJKGamePlayScene* table = played.table();
    if (!table) {
        state.SkipWithError("no table to save");
        return;
    }
    std::size_t allocations = 0, bytes = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount.load(std::memory_order_relaxed);
        eng::String* text = table->saveGameState();
        allocations += allocationCount.load(std::memory_order_relaxed) - before;
        bytes = text->getString().size();
        eng::AutoreleasePool::shared().drain();
    }
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RestorePointText)->Unit(benchmark::kMicrosecond);

}  // namespace
