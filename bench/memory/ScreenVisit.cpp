// The game in a window, walked by touches to one screen as a player reaches it; once the
// screen has let go of and decoded ahead what it keeps, the process's memory and the textures
// it holds are written to a report, and the game leaves. The screen memory benchmark runs it
// against the bare program holding the same textures (BarePictures.cpp).
//
//   screen_visit SCREEN REPORT [the game's flags]
//
// SCREEN is one of splash, home, map, table, training, statistics, stats, richest,
// achievements, help. The report's lines:
//   rss_kib N         resident memory on the screen
//   peak_kib N        the process's peak resident memory so far
//   renderer NAME     the SDL render driver
//   file W H NAME     a texture of the cache: its pixel size and its file in the pack
//   other W H         a texture drawn that no file holds (a text's picture)
// Exit code 0 when the screen was reached and the report written.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BJKAchievementScene.h"
#include "BJKGamePlayScene.h"
#include "BJKGameStatsScene.h"
#include "BJKHelpScene.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "BJKRichestScene.h"
#include "BJKStatisticsScene.h"
#include "Config.h"
#include "GameApplication.h"
#include "QuitLayer.h"
#include "ResidentMemory.h"
#include "RunnerMain.h"
#include "SceneFlow.h"
#include "SplashScene.h"
#include "TouchProbes.h"
#include "engine/Director.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

// Frames to reach the screen before the visit gives up.
constexpr int kReachFrames = 1800;
// Frames between two taps toward the screen: a screen change takes a few.
constexpr int kTapEvery = 15;
// On the screen, frames without any picture to let go of or decode before it is measured.
constexpr int kSettledFrames = 10;

bool onTable(GAME_MODE_INDEX mode) {
    return probes::runningTable() &&
           GameApplication::getInstance()->getConfig()->getCurPlayMode() == mode;
}

// Whether `screen` is the one up, with nothing in front of it.
bool isUp(const std::string& screen) {
    if (probes::findOnScreen<QuitLayer>()) return false;
    if (screen == "splash") return probes::findOnScreen<SplashScene>() != nullptr;
    if (screen == "home") return probes::findOnScreen<BJKMainScene>() != nullptr;
    if (screen == "map") return probes::findOnScreen<BJKMapScene>() != nullptr;
    if (screen == "table") return onTable(GAME_MODE_NORMAL);
    if (screen == "training") return onTable(GAME_MODE_TRAINING);
    if (screen == "statistics") return probes::findOnScreen<BJKStatisticsScene>() != nullptr;
    if (screen == "stats") return probes::findOnScreen<BJKGameStatsScene>() != nullptr;
    if (screen == "richest") return probes::findOnScreen<BJKRichestScene>() != nullptr;
    if (screen == "achievements") return probes::findOnScreen<BJKAchievementScene>() != nullptr;
    if (screen == "help") return probes::findOnScreen<BJKHelpScene>() != nullptr;
    return false;
}

bool isKnown(const std::string& screen) {
    for (const char* s : {"splash", "home", "map", "table", "training", "statistics", "stats",
                          "richest", "achievements", "help"})
        if (screen == s) return true;
    return false;
}

// What a player taps on the screen that is up to go toward `screen`; null where the screen
// leads on by itself (the splash) or nothing leads there.
eng::Node* tapToward(const std::string& screen) {
    if (auto* quit = probes::findOnScreen<QuitLayer>()) return quit->getcancelItem();
    const bool viaStatistics = screen == "statistics" || screen == "stats" || screen == "richest" ||
                               screen == "achievements";
    if (auto* home = probes::findOnScreen<BJKMainScene>()) {
        if (screen == "map" || screen == "table") return home->getplayItem();
        if (screen == "training") return home->gettrainingItem();
        if (screen == "help") return home->gethelpItem();
        if (viaStatistics) return home->getstatisticsItem();
    } else if (auto* map = probes::findOnScreen<BJKMapScene>()) {
        if (screen == "table") return map->getCasinoItem(1);
    } else if (auto* hub = probes::findOnScreen<BJKStatisticsScene>()) {
        if (screen == "stats") return hub->getstatsItem();
        if (screen == "richest") return hub->getrichestItem();
        if (screen == "achievements") return hub->getachievementsItem();
    }
    return nullptr;
}

bool writeReport(const std::string& path) {
    std::ofstream out(path);
    out << "rss_kib " << residentMemory::statusKib("VmRSS") << "\n";
    out << "peak_kib " << residentMemory::statusKib("VmHWM") << "\n";
    auto* renderer = dynamic_cast<eng::SdlRenderer*>(eng::Director::getInstance()->getRenderer());
    out << "renderer " << (renderer ? renderer->driverName() : "none") << "\n";
    // The drawn textures not in the cache are what is left of the renderer's sizes once each
    // cached texture's is taken out.
    std::multimap<std::pair<int, int>, int> others;
    if (renderer)
        for (const eng::Size& s : renderer->uploadedTextureSizes())
            others.emplace(std::make_pair(int(s.width), int(s.height)), 0);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (const std::string& name : cache->names()) {
        const eng::Texture2D* texture = cache->textureForKey(name);
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        const bool detailed = texture->getScale() == 2;
        out << "file " << w << " " << h << " "
            << (detailed ? eng::TextureCache::kDetailedSetDirectory : "") << name << "\n";
        auto drawn = others.find({w, h});
        if (drawn != others.end()) others.erase(drawn);
    }
    for (const auto& other : others)
        out << "other " << other.first.first << " " << other.first.second << "\n";
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || !isKnown(argv[1])) {
        std::fprintf(stderr, "usage: screen_visit SCREEN REPORT [the game's flags]\n");
        return 2;
    }
    const std::string screen = argv[1];
    const std::string report = argv[2];
    // The game reads its own flags after the program's name.
    std::vector<char*> gameArgs = {argv[0]};
    for (int i = 3; i < argc; ++i) gameArgs.push_back(argv[i]);
    gameArgs.push_back(nullptr);
    const desktop::WindowLoop visit = [&](std::unique_ptr<desktop::WindowedRun> run) {
        int exitCode = run->open();
        int frame = 0, settled = 0;
        bool measured = false;
        while (exitCode == 0 && !measured && frame < kReachFrames && run->frame()) {
            ++frame;
            if (isUp(screen)) {
                settled = sceneFlow::decodingAhead() ? 0 : settled + 1;
                if (settled >= kSettledFrames) {
                    if (!writeReport(report)) exitCode = 1;
                    measured = true;
                }
            } else {
                settled = 0;
                if (frame % kTapEvery == 0) probes::tapNode(tapToward(screen));
            }
            // About 60 frames a second, as the game's own loop runs them.
            SDL_Delay(16);
        }
        if (exitCode == 0 && !measured) {
            std::fprintf(stderr, "screen_visit: %s not reached\n", screen.c_str());
            exitCode = 1;
        }
        return run->close(exitCode);
    };
    // The shop's dialog is never asked for on the way to a screen.
    const desktop::AskDialog noDialog = [](const std::string&, const std::string&,
                                           const std::vector<std::string>&,
                                           std::function<void(int)> chosen) { chosen(-1); };
    return desktop::runnerMain(static_cast<int>(gameArgs.size()) - 1, gameArgs.data(), visit,
                               noDialog);
}
