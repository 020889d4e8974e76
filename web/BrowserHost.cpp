#include "web/BrowserHost.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "BJKGamePlayScene.h"
#include "BJKGamePlayer.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "GameApplication.h"
#include "GameResult.h"
#include "GameStatistics.h"
#include "TouchProbes.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace web {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// Frames one animation frame may run to catch up; further behind, the count starts again.
constexpr int kMaxCatchUpFrames = 4;

struct MainLoop {
    std::function<void()> start;
    std::function<bool()> frame;
    std::function<void()> finish;
    double nextFrameMs = 0;
    uint64_t frames = 0;
};

// The page's side (web/pre.js): when the first frame was drawn, and writing the data back.
EM_JS(void, noteFirstFrame, (), { Module.blackjackFirstFrameMs = performance.now(); });
EM_JS(void, writeDataToIndexedDb, (), { Module.blackjackSaveData(); });
// The page that says the game has ended and offers to play again.
EM_JS(void, showEndedPage, (), { window.blackjackPage.ended(); });
// `labels` are separated by newlines; the answer comes back through blackjack_page_answer.
EM_JS(void, showPageDialog, (const char* title, const char* text, const char* labels), {
    window.blackjackPage.shop(
        UTF8ToString(title), UTF8ToString(text), UTF8ToString(labels).split('\n'),
        function(chosen) { Module._blackjack_page_answer(chosen); });
});

MainLoop* gLoop = nullptr;
std::function<void(bool)> gVisibilityHandler;
std::function<void(int)> gPageAnswer;
std::string gSavedSignature;

void endLoop(MainLoop& loop) {
    emscripten_cancel_main_loop();
    loop.finish();
    showEndedPage();
}

void animationFrame(void*) {
    MainLoop& loop = *gLoop;
    if (loop.start) {
        const std::function<void()> start = std::move(loop.start);
        loop.start = nullptr;
        start();
        return;
    }
    const double now = emscripten_get_now();
    if (loop.frames == 0) loop.nextFrameMs = now;
    // Half a frame early counts as due, so that a display's jitter neither skips nor doubles.
    for (int i = 0; i < kMaxCatchUpFrames && now >= loop.nextFrameMs - kFrameMs / 2; ++i) {
        if (!loop.frame()) {
            endLoop(loop);
            return;
        }
        if (++loop.frames == 1) noteFirstFrame();
        loop.nextFrameMs += kFrameMs;
    }
    if (now - loop.nextFrameMs > kFrameMs * kMaxCatchUpFrames) loop.nextFrameMs = now;
}

// What the directory holds: names, inodes (a file replaced by a rename gets a new one), sizes
// and modification times.
std::string directorySignature(const std::string& dir) {
    std::string signature;
    DIR* d = opendir(dir.c_str());
    if (!d) return signature;
    while (dirent* entry = readdir(d)) {
        struct stat info {};
        std::string name = entry->d_name;
        if (stat((dir + "/" + name).c_str(), &info) != 0) continue;
        signature += name + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) +
                     ':' +
                     std::to_string(static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                                    info.st_mtim.tv_nsec) +
                     '\n';
    }
    closedir(d);
    return signature;
}

std::string jsonBool(bool value) {
    return value ? "true" : "false";
}

std::string jsonPoint(const std::optional<eng::Point>& point) {
    if (!point) return "null";
    return "[" + std::to_string(point->x) + "," + std::to_string(point->y) + "]";
}

// The centre of a node on the screen, where a tap on it lands.
std::optional<eng::Point> centreOf(const eng::Node* node) {
    if (!node || !node->isVisible()) return std::nullopt;
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
}

// The home menu's PLAY button, while the home menu shows (without the quit layer over it).
std::optional<eng::Point> playButton() {
    if (probes::findOnScreen<QuitLayer>()) return std::nullopt;
    auto* home = probes::findOnScreen<BJKMainScene>();
    return home ? centreOf(home->getplayItem()) : std::nullopt;
}

// The home menu's get-chips button (the sandbox shop), while the home menu shows.
std::optional<eng::Point> getChipsButton() {
    if (probes::findOnScreen<QuitLayer>()) return std::nullopt;
    auto* home = probes::findOnScreen<BJKMainScene>();
    return home ? centreOf(home->getgetChipsItem()) : std::nullopt;
}

// The quit layer's EXIT and TRY IT buttons, while it shows.
std::optional<eng::Point> quitLayerButton(bool exit) {
    auto* quit = probes::findOnScreen<QuitLayer>();
    if (!quit) return std::nullopt;
    return centreOf(exit ? quit->getexitItem() : quit->gettryItem());
}

// The first casino on the map, while the map shows (without its lock panel).
std::optional<eng::Point> firstCasino() {
    auto* map = probes::findOnScreen<BJKMapScene>();
    if (!map || (map->getlockLayer() && map->getlockLayer()->isVisible())) return std::nullopt;
    return centreOf(map->getCasinoItem(1));
}

}  // namespace

void runMainLoop(std::function<void()> start, std::function<bool()> frame,
                 std::function<void()> finish) {
    gLoop = new MainLoop{std::move(start), std::move(frame), std::move(finish)};
    // The browser's own frame rate (fps 0); simulating an endless loop keeps main's stack.
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, 1);
    __builtin_unreachable();
}

void setVisibilityHandler(std::function<void(bool visible)> handler) {
    gVisibilityHandler = std::move(handler);
}

void saveDataIfChanged(const std::string& dataDir) {
    std::string signature = directorySignature(dataDir);
    if (signature == gSavedSignature) return;
    gSavedSignature = signature;
    writeDataToIndexedDb();
}

void askInPage(const std::string& title, const std::string& text,
               const std::vector<std::string>& labels, std::function<void(int chosen)> chosen) {
    std::string joined;
    for (const std::string& label : labels) joined += (joined.empty() ? "" : "\n") + label;
    gPageAnswer = std::move(chosen);
    showPageDialog(title.c_str(), text.c_str(), joined.c_str());
}

}  // namespace web

extern "C" {

// Called by the page when the player answers its dialog (web/shell.html).
EMSCRIPTEN_KEEPALIVE void blackjack_page_answer(int chosen) {
    std::function<void(int)> answer = std::move(web::gPageAnswer);
    web::gPageAnswer = nullptr;
    if (answer) answer(chosen);
}

// Called by the page when the browser's or phone's Back button comes to the game: its back key.
EMSCRIPTEN_KEEPALIVE void blackjack_back() {
    eng::Director::getInstance()->getTouchDispatcher()->backKey();
}

// Called by web/pre.js on the page's visibilitychange, pagehide and pageshow events.
EMSCRIPTEN_KEEPALIVE void blackjack_visibility(int visible) {
    if (web::gVisibilityHandler) web::gVisibilityHandler(visible != 0);
}

// The page's state as JSON, for scripts and the browser test: frames run, the canvas pixels a
// design unit covers, the scale text is drawn at and the picture set's, where a person
// would tap to go from the home menu through the map to the first casino, what the table
// shows and where a person would tap on it, the home menu's get-chips button and the quit layer's
// buttons (design coordinates, origin bottom left), the chips and the hands played, and the last
// hand's result.
EMSCRIPTEN_KEEPALIVE const char* blackjack_status() {
    static std::string json;
    BJKGamePlayScene* table = probes::runningTable();
    const probes::TableStatus seen = probes::tableStatus(table);
    GameApplication* app = GameApplication::getInstance();
    GameStatistics* statistics = table ? table->getgameStatistics()
                                 : app ? app->getGameStatistics()
                                       : nullptr;
    GameResult* result = table ? table->getgameResult() : app ? app->getGameResult() : nullptr;
    const eng::Director* director = eng::Director::getInstance();
    json =
        "{\"frames\":" + std::to_string(web::gLoop ? web::gLoop->frames : 0) +
        ",\"renderScale\":" + std::to_string(director->getRenderScale()) +
        ",\"textScale\":" + std::to_string(director->getTextScale()) +
        ",\"pictureScale\":" + std::to_string(eng::TextureCache::getInstance()->getPictureScale()) +
        ",\"play\":" + web::jsonPoint(web::playButton()) +
        ",\"getChips\":" + web::jsonPoint(web::getChipsButton()) +
        ",\"exit\":" + web::jsonPoint(web::quitLayerButton(true)) +
        ",\"tryIt\":" + web::jsonPoint(web::quitLayerButton(false)) +
        ",\"casino\":" + web::jsonPoint(web::firstCasino()) + ",\"table\":" + web::jsonBool(table) +
        ",\"help\":" + web::jsonBool(seen.help) +
        ",\"resultShown\":" + web::jsonBool(seen.resultShown) +
        ",\"inHand\":" + web::jsonBool(seen.inHand) +
        ",\"decision\":" + web::jsonBool(seen.decision) +
        ",\"total\":" + std::to_string(seen.total) + ",\"chip\":" + web::jsonPoint(seen.chip) +
        ",\"card\":" + web::jsonPoint(seen.stand) + ",\"deal\":" + web::jsonPoint(seen.deal) +
        ",\"betChips\":" + std::to_string(seen.betChips) +
        ",\"cash\":" + std::to_string(statistics ? statistics->getCash() : 0) +
        ",\"hands\":" + std::to_string(statistics ? statistics->getPlayTimes() : 0) +
        ",\"result\":" + std::to_string(result ? static_cast<int>(result->getResult()) : 0) +
        ",\"resultAccount\":" + std::to_string(result ? result->getResultAccount() : 0) + "}";
    return json.c_str();
}

}  // extern "C"
