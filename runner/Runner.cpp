#include "Runner.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BJKGamePlayScene.h"
#include "FrameStats.h"
#include "GameApplication.h"
#include "GameHost.h"
#include "GameStatistics.h"
#include "TableKeys.h"
#include "engine/AudioEngine.h"
#include "engine/BackgroundWriter.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/SoftwareRenderer.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlRenderer.h"
namespace desktop {

namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 480;
// When the sound device opens. On the desktop once the first frame is up, so that loading
// SDL_mixer and opening the device do not hold back the launch's first picture. A web page
// may start sound only after the player's first touch, click or key, and opening the device
// there is a long moment of the start-up: the browser opens it at that first input.
enum class SoundDeviceOpening { AfterFirstFrame, AtFirstInput };
#ifdef __EMSCRIPTEN__
constexpr auto kSoundDeviceOpening = SoundDeviceOpening::AtFirstInput;
#else
constexpr auto kSoundDeviceOpening = SoundDeviceOpening::AfterFirstFrame;
#endif
constexpr int kMouseTouchId = 0;
constexpr int kFingerTouchId = 1;

bool saveScreenshot(const std::string& path) {
    eng::Director* director = eng::Director::getInstance();
    eng::SoftwareRenderer renderer(kWindowWidth, kWindowHeight);
    renderer.render(director->getDrawList(), director->getWinSize());
    if (!renderer.getImage().savePng(path)) {
        eng::log("could not save the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

// Game time follows frames when the clock is settable (--clock); the wall clock needs nothing.
void advanceClock(eng::SettableClock* clock) {
    if (clock) clock->advanceFrame();
}

// The touch the window's pointer and fingers make: the mouse's left button, or the first
// finger down (on a phone's screen); further fingers are ignored until it lifts.
struct PointerState {
    bool mouseDown = false;
    std::optional<SDL_FingerID> finger;
};

// Ends the touch in progress, if any: the window went away under it.
void cancelTouch(PointerState& pointer, eng::TouchDispatcher* touches) {
    if (pointer.mouseDown) touches->touchCancelled(kMouseTouchId, eng::Point());
    if (pointer.finger) touches->touchCancelled(kFingerTouchId, eng::Point());
    pointer = PointerState();
}

void fingerEvent(const SDL_TouchFingerEvent& finger, uint32_t type, PointerState& pointer,
                 SDL_Window* window) {
    eng::Director* director = eng::Director::getInstance();
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    // Finger positions are fractions of the window: 0 to 1 across and down.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const eng::Point at = director->convertToDesign(eng::Point(finger.x * w, finger.y * h));
    if (type == SDL_FINGERDOWN) {
        if (pointer.finger) return;
        pointer.finger = finger.fingerId;
        touches->touchBegan(kFingerTouchId, at);
        return;
    }
    if (!pointer.finger || *pointer.finger != finger.fingerId) return;
    if (type == SDL_FINGERMOTION) {
        touches->touchMoved(kFingerTouchId, at);
    } else {
        pointer.finger.reset();
        touches->touchEnded(kFingerTouchId, at);
    }
}

// The director's frame is the window, where touches land; its render scale is what the
// renderer draws into, which holds more pixels than the window has points on a dense screen
// (a phone, or a browser's canvas at the device's pixel ratio).
void fitToWindow(SDL_Window* window, SDL_Renderer* renderer) {
    int w = 0, h = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0 || SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh) != 0 ||
        pixelsWide <= 0 || pixelsHigh <= 0) {
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(eng::Size(static_cast<float>(w), static_cast<float>(h)));
    const eng::Size design = director->getWinSize();
    director->setRenderScale(std::min(static_cast<float>(pixelsWide) / design.width,
                                      static_cast<float>(pixelsHigh) / design.height));
}

// A window whose output holds 1.5 pixels or more per design unit (a dense screen, or a large
// window) draws from the pictures drawn at twice the detail; any other from the design-size
// ones. Chosen once, before the first picture is read, so that only one set is in memory. A
// set given by --picture-scale is taken as it is: the web page downloads one set only, the
// one for the screen it opened on, which the window may no longer match when it opens.
void choosePictureSet(SDL_Renderer* renderer, std::optional<int> given) {
    if (given) {
        eng::TextureCache::getInstance()->setPictureScale(*given);
        return;
    }
    int pixelsWide = 0, pixelsHigh = 0;
    if (SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh) != 0) return;
    const float scale = std::min(static_cast<float>(pixelsWide) / kWindowWidth,
                                 static_cast<float>(pixelsHigh) / kWindowHeight);
    eng::TextureCache::getInstance()->setPictureScale(scale >= 1.5f ? 2 : 1);
}

// The launch benchmark's mark: one byte on the descriptor it gave, which is then closed.
void tellFirstFrame(int fd) {
    const char presented = 1;
    if (::write(fd, &presented, 1) != 1)
        eng::log("cannot tell descriptor %d of the first frame", fd);
    ::close(fd);
}

// Pictures are decoded into buffers of megabytes that live for a screen or two. After the
// first such buffer is freed glibc's allocator raises its mapping threshold (and its trim
// threshold, twice that), and later ones come from the heaps, where what is freed mostly stays
// with the process. Fixed thresholds give every large buffer a mapping of its own, returned to
// the system when freed, and give back a heap's free top. 128 KiB is the allocator's own first
// value of both. A window sets them once its renderer is made: the renderer's own start-up
// (the software OpenGL's among them) is faster with the allocator's moving thresholds.
void returnLargeBuffersWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

// A touch, click or key of the player's waits among the window's events.
bool playerInputWaiting() {
    SDL_PumpEvents();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN, SDL_KEYDOWN}) {
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0) return true;
    }
    return false;
}

// Feeds window events to the engine: the mouse and the fingers as touches, the wheel, the
// keys, and the window's and the phone's life cycle. Returns false when the run is to end
// (the window closes, or the system ends the app).
bool pumpEvents(GameApplication& app, SDL_Window* window, SDL_Renderer* renderer,
                PointerState& pointer) {
    eng::Director* director = eng::Director::getInstance();
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    auto design = [&](int x, int y) {
        return director->convertToDesign(eng::Point(static_cast<float>(x), static_cast<float>(y)));
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_APP_TERMINATING:
                // The system ends the app: its last checkpoint is written now, before the
                // process may go.
                cancelTouch(pointer, touches);
                app.enterBackground();
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                cancelTouch(pointer, touches);
                app.enterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                app.enterForeground();
                break;
            case SDL_APP_LOWMEMORY: {
                const std::size_t freed = eng::TextureCache::getInstance()->removeUnusedTextures();
                eng::log("low memory: %zu unused textures freed", freed);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                fingerEvent(event.tfinger, event.type, pointer, window);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT && !pointer.mouseDown) {
                    pointer.mouseDown = true;
                    touches->touchBegan(kMouseTouchId, design(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (pointer.mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                    touches->touchMoved(kMouseTouchId, design(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT && pointer.mouseDown) {
                    pointer.mouseDown = false;
                    touches->touchEnded(kMouseTouchId, design(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                touches->scrollWheel(design(event.wheel.mouseX, event.wheel.mouseY),
                                     sign * static_cast<float>(event.wheel.y));
                break;
            }
            case SDL_KEYDOWN:
                if (!event.key.repeat) pressTableKey(event.key.keysym.sym);
                if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE ||
                                          event.key.keysym.sym == SDLK_BACKSPACE ||
                                          event.key.keysym.sym == SDLK_AC_BACK)) {
                    touches->backKey();
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        fitToWindow(window, renderer);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        cancelTouch(pointer, touches);
                        app.enterBackground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        app.enterForeground();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

bool stopRequested(const RunnerOptions& options, const FrameHook& hook, uint64_t frame) {
    // The end a crash or a killed process gets: nothing is saved on the way out.
    if (options.killAt && frame == *options.killAt) ::raise(SIGKILL);
    if (eng::Director::getInstance()->hasEnded()) return true;
    if (options.frames && frame >= *options.frames) return true;
    return hook && !hook(frame);
}

// The platform parts every run shares; the audio engine is the run's own.
GamePlatform platformWith(const RunnerOptions& options, eng::AudioEngine* audio, eng::Clock* clock,
                          GameHost& host) {
    GamePlatform platform{nullptr, audio, clock, eng::HttpClient::getInstance(), &host};
    platform.trackingUrl = options.trackingUrl;
    platform.assetDirectory = options.assetDir;
    platform.dataDirectory = options.dataDir;
    platform.preferenceDirectory = options.dataDir;
    platform.versionName = host.getVersionName().value_or("");
    platform.seed = options.seed;
    return platform;
}

// A run whose saves failed ends with an error, whatever else went right: the player's
// progress since the last good save is lost.
int withSavesChecked(int exitCode) {
    const std::string failure = GameStatistics::recordWriteFailure();
    if (failure.empty()) return exitCode;
    eng::log("the run's progress could not be saved: %s", failure.c_str());
    return exitCode == 0 ? 1 : exitCode;
}

int runHeadless(const RunnerOptions& options, const FrameHook& hook, eng::Clock* gameClock,
                eng::SettableClock* clock, GameHost& host, FrameStats& stats) {
    returnLargeBuffersWhenFreed();
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(nullptr);
    // Headless runs play into an engine that keeps nothing, however long they last.
    eng::SilentAudioEngine audio;
    GameApplication app(platformWith(options, &audio, gameClock, host));
    int exitCode = 0;
    if (!app.launch()) {
        eng::log("the application failed to launch");
        exitCode = 1;
    } else {
        // A frame's figures are the game's: the bot's hook (which may wait for its hand's
        // saves) runs outside them.
        for (uint64_t frame = 0; !stopRequested(options, hook, frame); ++frame) {
            stats.beginFrame(eng::BackgroundWriter::millisecondsWaited());
            advanceClock(clock);
            director->mainLoop();
            // The screenshot shows the last frame as it was drawn, before the run's end.
            if (!options.screenshot.empty()) director->getDrawList();
            stats.endWork(director->getRunningScene(), eng::BackgroundWriter::jobsHandedIn(),
                          eng::BackgroundWriter::millisecondsWaited());
            // Virtual frames run far faster than the 16.7 ms a real frame gives the writer.
            // A kill at frame N is to find what frame N saved, so with --kill-at-frame every
            // frame's saves are waited for. Otherwise the saves are waited for where the game
            // waits on them (a hand just dealt), so that the next frame finds them durable
            // as it does at 60 frames a second: the run plays the same frames whatever the
            // disk's speed.
            const BJKGamePlayScene* table = BJKGamePlayScene::runningTable();
            if (options.killAt || (table && table->isWaitingForSave())) {
                GameStatistics::flushRecordWrites();
            }
        }
    }
    if (app.hasLaunched()) {
        app.enterBackground();
        exitCode = withSavesChecked(exitCode);
    }
    if (!options.screenshot.empty() && !saveScreenshot(options.screenshot)) exitCode = 1;
    eng::Director::reset();
    return exitCode;
}

}  // namespace

// What one frame in the window needs from the last.
struct WindowedRun::State {
    State(const RunnerOptions& options, const FrameHook& hook, GameHost& host)
        : options(options), hook(hook), host(host), stats(options.frameStats) {
        if (options.clock)
            settable = std::make_unique<eng::SettableClock>(eng::TimeOfDay{*options.clock, 0});
    }

    RunnerOptions options;
    FrameHook hook;
    GameHost& host;
    FrameStats stats;
    eng::SystemClock wall;
    // --clock: game time follows the frames from that time on.
    std::unique_ptr<eng::SettableClock> settable;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::unique_ptr<eng::SdlAudioEngine> audio;
    // Made after the sound engine (whose device opens after the first frame); it goes before
    // the sound engine it plays into.
    std::unique_ptr<GameApplication> app;
    PointerState pointer;
    uint64_t frame = 0;
    bool closed = false;
};

WindowedRun::WindowedRun(const RunnerOptions& options, const FrameHook& hook, GameHost& host)
    : run_(std::make_unique<State>(options, hook, host)) {}

WindowedRun::~WindowedRun() = default;

GameApplication& WindowedRun::app() {
    return *run_->app;
}

const std::string& WindowedRun::dataDirectory() const {
    return run_->options.dataDir;
}

int WindowedRun::open() {
    const int exitCode = openWindow();
    return exitCode != 0 ? exitCode : launch();
}

int WindowedRun::openWindow() {
    State& run = *run_;
    // A finger is a touch of its own: SDL is not to make a mouse click of it as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "blackjack: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        run.closed = true;
        return 1;
    }
    // In the browser the page sizes the canvas (web/shell.html) and SDL gives it the
    // device's pixel ratio times as many pixels.
    run.window = SDL_CreateWindow("Blackjack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  run.options.windowWidth, run.options.windowHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!run.window) {
        std::fprintf(stderr, "blackjack: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        SDL_Quit();
        run.closed = true;
        return 1;
    }
    run.sdlRenderer =
        SDL_CreateRenderer(run.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!run.sdlRenderer)
        run.sdlRenderer = SDL_CreateRenderer(run.window, -1, SDL_RENDERER_SOFTWARE);
    if (!run.sdlRenderer) {
        std::fprintf(stderr, "blackjack: cannot draw into the window (%s)\n", SDL_GetError());
        SDL_DestroyWindow(run.window);
        SDL_Quit();
        run.closed = true;
        return 1;
    }
    returnLargeBuffersWhenFreed();
    run.renderer = std::make_unique<eng::SdlRenderer>(run.sdlRenderer);
    choosePictureSet(run.sdlRenderer, run.options.pictureScale);
    // The screenshot's offscreen renderer draws from the pixels; nothing else does.
    run.renderer->setFreesUploadedPixels(run.options.screenshot.empty());
    run.audio = std::make_unique<eng::SdlAudioEngine>();
    return 0;
}

int WindowedRun::launch() {
    State& run = *run_;
    eng::Clock* gameClock = run.settable ? static_cast<eng::Clock*>(run.settable.get()) : &run.wall;
    run.app = std::make_unique<GameApplication>(
        platformWith(run.options, run.audio.get(), gameClock, run.host));
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(run.renderer.get());
    if (!run.app->launch()) {
        eng::log("the application failed to launch");
        return 1;
    }
    // After the launch, which sets the design size the render scale is measured against.
    fitToWindow(run.window, run.sdlRenderer);
    return 0;
}

bool WindowedRun::frame() {
    State& run = *run_;
    if (stopRequested(run.options, run.hook, run.frame)) return false;
    run.stats.beginFrame(eng::BackgroundWriter::millisecondsWaited());
    if (kSoundDeviceOpening == SoundDeviceOpening::AtFirstInput && !run.audio->isOpen() &&
        playerInputWaiting()) {
        run.audio->openDevice();
    }
    if (!pumpEvents(*run.app, run.window, run.sdlRenderer, run.pointer)) return false;
    advanceClock(run.settable.get());
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop();
    run.stats.endWork(director->getRunningScene(), eng::BackgroundWriter::jobsHandedIn(),
                      eng::BackgroundWriter::millisecondsWaited());
    SDL_RenderPresent(run.sdlRenderer);
    run.stats.endPresent();
    if (run.frame == 0) {
        if (run.options.firstFrameFd) tellFirstFrame(*run.options.firstFrameFd);
        if (kSoundDeviceOpening == SoundDeviceOpening::AfterFirstFrame) run.audio->openDevice();
    }
    ++run.frame;
    return true;
}

int WindowedRun::close(int exitCode) {
    State& run = *run_;
    if (run.closed) return exitCode;
    run.closed = true;
    if (run.app && run.app->hasLaunched()) {
        run.app->enterBackground();
        exitCode = withSavesChecked(exitCode);
    }
    if (!run.options.screenshot.empty() && !saveScreenshot(run.options.screenshot)) exitCode = 1;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(nullptr);
    eng::Director::reset();
    run.app.reset();
    run.audio.reset();
    run.renderer.reset();
    SDL_DestroyRenderer(run.sdlRenderer);
    SDL_DestroyWindow(run.window);
    SDL_Quit();
    std::fputs(run.stats.report().c_str(), stdout);
    return exitCode;
}

int runWindowAt60Hz(std::unique_ptr<WindowedRun> run) {
    int exitCode = run->open();
    if (exitCode == 0) {
        const uint64_t frameTicks = SDL_GetPerformanceFrequency() / 60;
        uint64_t nextFrame = SDL_GetPerformanceCounter();
        while (run->frame()) {
            // Fixed 60 Hz game time: wait for the next frame's moment, or, when far behind (a
            // stall), start counting again from now instead of racing.
            nextFrame += frameTicks;
            const uint64_t now = SDL_GetPerformanceCounter();
            if (now < nextFrame) {
                SDL_Delay(static_cast<uint32_t>((nextFrame - now) * 1000 /
                                                SDL_GetPerformanceFrequency()));
            } else if (now - nextFrame > frameTicks * 6) {
                nextFrame = now;
            }
        }
    }
    return run->close(exitCode);
}

int runApplication(const RunnerOptions& options, GameHost& host, const FrameHook& hook,
                   const WindowLoop& windowLoop) {
    if (options.headless) {
        eng::SystemClock wall;
        // Headless time is virtual: the game clock starts at --clock, or now, and follows the
        // frames.
        eng::SettableClock clock(options.clock ? eng::TimeOfDay{*options.clock, 0} : wall.now());
        FrameStats stats(options.frameStats);
        const int exitCode = runHeadless(options, hook, &clock, &clock, host, stats);
        std::fputs(stats.report().c_str(), stdout);
        return exitCode;
    }
    if (!windowLoop) {
        eng::log("a run in a window needs the platform's loop; try --headless");
        return 1;
    }
    return windowLoop(std::make_unique<WindowedRun>(options, hook, host));
}

}  // namespace desktop
