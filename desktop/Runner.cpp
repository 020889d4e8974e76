#include "Runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "FrameStats.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Touch.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlRenderer.h"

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
                eng::SettableClock* clock, FrameStats& stats) {
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(nullptr);
    if (!app.launch()) {
        eng::log("the application failed to launch");
        return 1;
    }
    stats.beginFrame();
    for (uint64_t frame = 0; !stopRequested(options, hook, frame); ++frame) {
        advanceClock(clock);
        director->mainLoop();
        stats.endWork(director->getRunningScene());
        stats.beginFrame();
    }
    return 0;
}

int runWindowed(eng::Application& app, const RunnerOptions& options, const FrameHook& hook,
                eng::SettableClock* clock, FrameStats& stats) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "blackjack: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Blackjack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                         kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "blackjack: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::fprintf(stderr, "blackjack: cannot draw into the window (%s)\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    int exitCode = 0;
    {
        auto renderer = std::make_unique<eng::SdlRenderer>(sdlRenderer);
        // The screenshot's offscreen renderer draws from the pixels; nothing else does.
        renderer->setFreesUploadedPixels(options.screenshot.empty());
        auto audio = std::make_unique<eng::SdlAudioEngine>();
        eng::AudioEngine::setShared(audio.get());
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(renderer.get());
        director->setFrameSize(eng::Size(kWindowWidth, kWindowHeight));

        if (!app.launch()) {
            eng::log("the application failed to launch");
            exitCode = 1;
        } else {
            bool mouseDown = false;
            const uint64_t frameTicks = SDL_GetPerformanceFrequency() / 60;
            uint64_t nextFrame = SDL_GetPerformanceCounter();
            stats.beginFrame();
            for (uint64_t frame = 0; !stopRequested(options, hook, frame); ++frame) {
                if (!pumpEvents(app, window, mouseDown)) break;
                advanceClock(clock);
                director->mainLoop();
                stats.endWork(director->getRunningScene());
                SDL_RenderPresent(sdlRenderer);
                stats.endPresent();
                // Fixed 60 Hz game time: wait for the next frame's moment, or, when far
                // behind (a stall), start counting again from now instead of racing.
                nextFrame += frameTicks;
                const uint64_t now = SDL_GetPerformanceCounter();
                if (now < nextFrame) {
                    SDL_Delay(static_cast<uint32_t>((nextFrame - now) * 1000 /
                                                    SDL_GetPerformanceFrequency()));
                } else if (now - nextFrame > frameTicks * 6) {
                    nextFrame = now;
                }
                stats.beginFrame();
            }
        }
        // Quitting goes through the background path, so the last checkpoint is written.
        if (app.hasLaunched()) app.enterBackground();
        if (!options.screenshot.empty() && !saveScreenshot(options.screenshot)) exitCode = 1;
        director->setRenderer(nullptr);
        eng::Director::reset();
        eng::AudioEngine::setShared(nullptr);
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

}  // namespace

int runApplication(eng::Application& app, const RunnerOptions& options, const FrameHook& hook) {
    std::unique_ptr<eng::SettableClock> clock;
    if (options.clock) {
        clock = std::make_unique<eng::SettableClock>(eng::TimeOfDay{*options.clock, 0});
        eng::Clock::setShared(clock.get());
    }
    int exitCode = 0;
    FrameStats stats(options.frameStats);
    if (options.headless) {
        exitCode = runHeadless(app, options, hook, clock.get(), stats);
        if (app.hasLaunched()) app.enterBackground();
        if (!options.screenshot.empty() && !saveScreenshot(options.screenshot)) exitCode = 1;
        eng::Director::reset();
    } else {
        exitCode = runWindowed(app, options, hook, clock.get(), stats);
    }
    std::fputs(stats.report().c_str(), stdout);
    eng::Clock::setShared(nullptr);
    return exitCode;
}

}  // namespace desktop
