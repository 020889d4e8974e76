// One frame of the table in play, drawn into an 800 x 480 SDL window by SDL's accelerated
// renderer: the median and 99th percentile of a whole frame (the game's update, the scene
// drawn into the draw list, the draw list rendered) with SDL_RenderPresent. Goal: a median
// under 4 ms.
//
// The table opens as in a fresh process with seed 1, the user is given chips of every kind,
// and the bot plays headless (no renderer), betting 66, until the user holds three or more
// cards and the table waits for a decision with every card and chip at rest; a second of
// frames later the decision cues have faded in. The frames measured are of that table.
//
// Needs a display (run it under `xvfb-run -s "-screen 0 1024x768x24"`, where the renderer is
// Mesa's software OpenGL); without one it reports an error and measures nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "Config.h"
#include "GameStatistics.h"
#include "TestApplication.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
// Chips given to the user at the start, so that the stacks are full of every kind.
constexpr int kBonus = 5000;

// The table as a fresh process with seed 1 opens it, whatever benchmark ran before.
void startAfresh() {
    // Records in memory, empty at the start, so that the table restores no hand of an earlier
    // run and nothing is written to disk.
    static MemoryRecordStore records;
    records.clear();
    GameStatistics::setRecordStore(&records);
    GameStatistics* statistics = tableServices::applicationStatistics();
    eng::RefPtr<GameStatistics> fresh(new GameStatistics());
    fresh->release();
    statistics->loadString(fresh->toString());
    Config::setRandomSeed(1);
    tableServices::config()->setRecycleCardsCountLeft(Config::getRandomNumber(90, 120));
}

// A hand of three or more cards, waiting for the user's decision, nothing in motion.
bool busyTableWaits(BJKGamePlayScene* table) {
    if (!table || !table->getisNewHand() || table->getisResultLayerShown() ||
        table->getisHelpShown() || table->getisShowLayer() || table->getisAchievementLayerPop() ||
        table->getisUnLockShow()) {
        return false;
    }
    BJKGamePlayer* user = table->getgamePlayer_User();
    eng::Array* hand = user->currentCardListArray();
    return user->getisStandEnable() && !user->getisInsuranceEnable() && hand &&
           hand->count() >= 3 && user->isSteady() && table->getgamePlayer_Dealer()->isSteady();
}

// Plays with the bot until the table waits as above; false if it never does.
bool playToBusyTable() {
    std::ostream lines(nullptr);  // the bot's lines are not kept
    // A bet of four kinds of chip puts a pile on the bet spot.
    desktop::AutoPlayer bot(1 << 30, 66, lines);
    eng::Director* director = eng::Director::getInstance();
    bot.step();  // opens the table
    director->mainLoop();
    BJKGamePlayScene* table = probes::runningTable();
    if (!table) return false;
    table->userCashBonus(table->getgamePlayer_User(), kBonus);
    for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
        if (busyTableWaits(probes::runningTable())) {
            for (int settle = 0; settle < 60; ++settle) director->mainLoop();
            return true;
        }
        if (!bot.step()) return false;
        director->mainLoop();
    }
    return false;
}

void BM_TableFrameInWindow(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return;
    }
    // Without a display SDL falls back to drawing into memory, which is not what is measured.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        state.SkipWithError("no display");
        SDL_Quit();
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Blackjack", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Renderer* sdlRenderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdlRenderer) {
        state.SkipWithError((std::string("no accelerated renderer: ") + SDL_GetError()).c_str());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);

    // The assets first: the application reads its lookup tables as it starts.
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    TestApplication app;
    eng::Director::reset();
    startAfresh();
    eng::Director* director = eng::Director::getInstance();
    bool ready = false;
    {
        auto renderer = std::make_unique<eng::SdlRenderer>(sdlRenderer);
        if (playToBusyTable()) {
            ready = true;
            director->setRenderer(renderer.get());
            director->setFrameSize(eng::Size(kWidth, kHeight));
            // The first frames upload the textures.
            for (int i = 0; i < 10; ++i) {
                director->mainLoop();
                SDL_RenderPresent(sdlRenderer);
            }
            std::vector<double> frames;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                director->mainLoop();
                SDL_RenderPresent(sdlRenderer);
                frames.push_back(std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
            }
            std::sort(frames.begin(), frames.end());
            state.counters["median_ms"] = frames[frames.size() / 2];
            state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
            state.counters["quads"] = static_cast<double>(director->getDrawList().quads().size());
            state.SetLabel(driver + " " + (info.name ? info.name : ""));
        }
        director->setRenderer(nullptr);
        eng::Director::reset();
        eng::AutoreleasePool::shared().drain();
    }
    if (!ready) state.SkipWithError("the bot never reached a table of three cards");
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_TableFrameInWindow)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
