#include "Runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Touch.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlRenderer.h"
#ifdef __EMSCRIPTEN__
#include "web/BrowserHost.h"
#endif

namespace desktop {

namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 480;
constexpr int kMouseTouchId = 0;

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

// Feeds window events to the engine. Returns false when the window asks to close.
bool pumpEvents(eng::Application& app, SDL_Window* window, bool& mouseDown) {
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
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                    mouseDown = true;
                    touches->touchBegan(kMouseTouchId, design(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown) {
                    touches->touchMoved(kMouseTouchId, design(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    touches->touchEnded(kMouseTouchId, design(event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE ||
                                          event.key.keysym.sym == SDLK_BACKSPACE ||
                                          event.key.keysym.sym == SDLK_AC_BACK)) {
                    touches->backKey();
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0, h = 0;
                        SDL_GetWindowSize(window, &w, &h);
                        director->setFrameSize(
                            eng::Size(static_cast<float>(w), static_cast<float>(h)));
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (mouseDown) {
                            mouseDown = false;
                            touches->touchCancelled(kMouseTouchId, eng::Point());
                        }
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
    if (eng::Director::getInstance()->hasEnded()) return true;
    if (options.frames && frame >= *options.frames) return true;
    return hook && !hook(frame);
}

int runHeadless(eng::Application& app, const RunnerOptions& options, const FrameHook& hook,
                eng::SettableClock* clock) {
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(nullptr);
    if (!app.launch()) {
        eng::log("the application failed to launch");
        return 1;
    }
    for (uint64_t frame = 0; !stopRequested(options, hook, frame); ++frame) {
        advanceClock(clock);
        director->mainLoop();
    }
    return 0;
}

// A run in a window: what one frame needs from the last. In the browser it outlives the
// call that started it.
struct WindowedRun {
    WindowedRun(eng::Application& app, const RunnerOptions& options, const FrameHook& hook,
                eng::SettableClock* clock)
        : app(app), options(options), hook(hook), clock(clock) {}

    eng::Application& app;
    RunnerOptions options;
    FrameHook hook;
    eng::SettableClock* clock = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::unique_ptr<eng::SdlAudioEngine> audio;
    bool mouseDown = false;
    uint64_t frame = 0;
};

// Opens the window with its renderer and sound and launches the app. Returns the exit code
// of a failure, 0 when the frames can run.
int openWindow(WindowedRun& run) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "blackjack: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The page scales the canvas to fit (web/shell.html); its pixels stay 800 x 480.
    const uint32_t windowFlags = 0;
#else
    const uint32_t windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    run.window = SDL_CreateWindow("Blackjack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWindowWidth, kWindowHeight, windowFlags);
    if (!run.window) {
        std::fprintf(stderr, "blackjack: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        SDL_Quit();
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
        return 1;
    }
    run.renderer = std::make_unique<eng::SdlRenderer>(run.sdlRenderer);
    run.audio = std::make_unique<eng::SdlAudioEngine>();
    eng::AudioEngine::setShared(run.audio.get());
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(run.renderer.get());
    director->setFrameSize(eng::Size(kWindowWidth, kWindowHeight));
    if (!run.app.launch()) {
        eng::log("the application failed to launch");
        return 1;
    }
    return 0;
}

// One frame in the window: the window's events, the app's frame, the picture shown. False,
// with nothing run, when the run is over.
bool windowedFrame(WindowedRun& run) {
    if (stopRequested(run.options, run.hook, run.frame)) return false;
    if (!pumpEvents(run.app, run.window, run.mouseDown)) return false;
    advanceClock(run.clock);
    eng::Director::getInstance()->mainLoop();
    SDL_RenderPresent(run.sdlRenderer);
    ++run.frame;
    return true;
}

// Ends a run opened by openWindow (whatever it returned once the renderer existed): the app
// goes to the background, so that its last checkpoint is written, the screenshot is saved
// if asked, and the window closes. Returns the exit code.
int closeWindow(WindowedRun& run, int exitCode) {
    if (run.app.hasLaunched()) run.app.enterBackground();
    if (!run.options.screenshot.empty() && !saveScreenshot(run.options.screenshot)) exitCode = 1;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(nullptr);
    eng::Director::reset();
    eng::AudioEngine::setShared(nullptr);
    run.audio.reset();
    run.renderer.reset();
    SDL_DestroyRenderer(run.sdlRenderer);
    SDL_DestroyWindow(run.window);
    SDL_Quit();
    return exitCode;
}

#ifdef __EMSCRIPTEN__

// In the browser the page's main loop runs the frames and the page's visibility stands for
// the window's focus; the data directory goes back to IndexedDB after every frame that
// changed it and after going to the background.
[[noreturn]] void runInBrowser(eng::Application& app, const RunnerOptions& options,
                               const FrameHook& hook, eng::SettableClock* clock) {
    auto* run = new WindowedRun(app, options, hook, clock);
    const std::string dataDir = options.dataDir;
    if (int exitCode = openWindow(*run); exitCode != 0) {
        if (run->sdlRenderer) closeWindow(*run, exitCode);
        std::exit(exitCode);
    }
    web::setVisibilityHandler([run, dataDir](bool visible) {
        if (visible) {
            run->app.enterForeground();
        } else {
            run->app.enterBackground();
            web::saveDataIfChanged(dataDir);
        }
    });
    web::runMainLoop(
        [run, dataDir] {
            bool more = windowedFrame(*run);
            web::saveDataIfChanged(dataDir);
            return more;
        },
        [run, dataDir] {
            closeWindow(*run, 0);
            web::saveDataIfChanged(dataDir);
        });
}

#else

int runWindowed(eng::Application& app, const RunnerOptions& options, const FrameHook& hook,
                eng::SettableClock* clock) {
    WindowedRun run(app, options, hook, clock);
    int exitCode = openWindow(run);
    if (!run.sdlRenderer) return exitCode;
    if (exitCode == 0) {
        const uint64_t frameTicks = SDL_GetPerformanceFrequency() / 60;
        uint64_t nextFrame = SDL_GetPerformanceCounter();
        while (windowedFrame(run)) {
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
    return closeWindow(run, exitCode);
}

#endif

}  // namespace

int runApplication(eng::Application& app, const RunnerOptions& options, const FrameHook& hook) {
    std::unique_ptr<eng::SettableClock> clock;
    if (options.clock) {
        clock = std::make_unique<eng::SettableClock>(eng::TimeOfDay{*options.clock, 0});
        eng::Clock::setShared(clock.get());
    }
    int exitCode = 0;
    if (options.headless) {
        exitCode = runHeadless(app, options, hook, clock.get());
        if (app.hasLaunched()) app.enterBackground();
        if (!options.screenshot.empty() && !saveScreenshot(options.screenshot)) exitCode = 1;
        eng::Director::reset();
    } else {
#ifdef __EMSCRIPTEN__
        runInBrowser(app, options, hook, clock.release());
#else
        exitCode = runWindowed(app, options, hook, clock.get());
#endif
    }
    eng::Clock::setShared(nullptr);
    return exitCode;
}

}  // namespace desktop
