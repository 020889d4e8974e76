// The data file's costs, durable writes included (every write is synced to the device):
// - RestorePoint: the five key writes of a restore point into a full document, one save
//   whose bet differs each time, waited for until durable (goal: under 16.7 ms, one frame);
// - OpenAtLaunch: listing, ordering and opening the data files at launch (goal: under 5 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Config.h"
#include "GameDataMananger.h"
#include "engine/Log.h"

namespace {

const char* const kPassword = "com.example.blackjack";

// A hand-in-progress text of a full table: 312 card records, seats and history, base64.
std::string fullGameStates() {
    std::string text = "0@1@0@";
    for (int field = 0; field < 57; ++field) text += std::to_string(field % 2) + ";";
    text += "@";
    for (int field = 0; field < 23; ++field) text += std::to_string(field % 2) + ";";
    text += "@0@";
    for (int card = 0; card < 312; ++card) {
        text += std::to_string(card % 13 + 1) + "_0_0_" + std::to_string(card % 4) + "_12_" +
                std::to_string(card % 90) + "_-45_" + std::to_string(400 + card % 7) + "," +
                std::to_string(240 - card % 5) + "_400,240$";
    }
    text += "@0@";
    for (int entry = 0; entry < 10; ++entry) text += "2015-3-7,1,25,0,-25,0,3,2$";
    text += "@0@";
    return Config::base64SaveData(text)->getString();
}

// A statistics record of typical size, base64.
std::string statisticsRecord() {
    std::string text;
    for (int field = 0; field < 49; ++field) text += std::to_string(field * 37) + ";";
    for (int result = 0; result < 10; ++result) text += "2015-3-7-12-30-5,1,0,25,0,0,20,17@";
    text += ";0;0;0;0;0;1;0;0;";
    return Config::base64SaveData(text)->getString();
}

class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/datafile_bench.XXXXXX";
        if (::mkdtemp(name)) path_ = std::string(name) + "/";
    }
    ~TempDir() {
        std::string command = "rm -rf '" + path_ + "'";
        if (std::system(command.c_str()) != 0) eng::log("could not remove %s", path_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One restore point, as the table takes it: five keys set, written as one save, durable.
void writeRestorePoint(GameDataMananger* manager, const std::string& states,
                       const std::string& statistics, int bet) {
    manager->holdSaves();
    manager->setStringForKey("Game_States", states.c_str());
    manager->setStringForKey("Game_Statistics", statistics.c_str());
    manager->setStringForKey("Game_Result", "2015-3-7-12-30-5,1,0,25,0,0,20,17");
    manager->setStringForKey("Game_Settings", "On");
    manager->setStringForKey("BetChips", std::to_string(bet).c_str());
    manager->releaseSaves();
    manager->flushSaves();
}

void BM_RestorePoint(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    TempDir dir;
    const std::string states = fullGameStates();
    const std::string statistics = statisticsRecord();
    GameDataMananger* manager = GameDataMananger::createWithDirectory(dir.path(), kPassword, "1.0");
    manager->retain();
    int bet = 25;
    writeRestorePoint(manager, states, statistics, bet);  // the first save creates the copies
    for (auto _ : state) writeRestorePoint(manager, states, statistics, ++bet);
    state.counters["document_bytes"] = static_cast<double>(states.size() + statistics.size());
    manager->release();
    eng::AutoreleasePool::shared().drain();
    eng::setLogSink(nullptr);
}
BENCHMARK(BM_RestorePoint)->Unit(benchmark::kMillisecond);

void BM_OpenAtLaunch(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    TempDir dir;
    {
        GameDataMananger* first =
            GameDataMananger::createWithDirectory(dir.path(), kPassword, "1.0");
        writeRestorePoint(first, fullGameStates(), statisticsRecord(), 25);
    }
    for (auto _ : state) {
        GameDataMananger* manager =
            GameDataMananger::createWithDirectory(dir.path(), kPassword, "1.0");
        benchmark::DoNotOptimize(manager->getStringForKey("Game_States", "").size());
        eng::AutoreleasePool::shared().drain();
    }
    eng::setLogSink(nullptr);
}
BENCHMARK(BM_OpenAtLaunch)->Unit(benchmark::kMillisecond);

}  // namespace
