#pragma once
// The runner: drives an application frame by frame, in a window (SDL2, mouse as touch, real
// sound) or headless (no window, no sound device, virtual time as fast as possible). The
// desktop's and the browser's builds share it; each gives the loop that runs a window's
// frames (desktop/main.cpp, web/BrowserMain.cpp).
#include <functional>
#include <memory>
#include <string>

#include "RunnerOptions.h"

class GameApplication;
class GameHost;

namespace desktop {

// Called once per frame before the frame runs; returning false stops the run (the bot uses
// this to end after its hands).
using FrameHook = std::function<bool(uint64_t frame)>;

// A run in a window, frame by frame: open() once, frame() until it returns false, close().
// Owns the window, its renderer and sound, the clocks and the application.
class WindowedRun {
public:
    WindowedRun(const RunnerOptions& options, const FrameHook& hook, GameHost& host);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Opens the window with its renderer and sound and launches the app. Returns the exit
    // code of a failure, 0 when the frames can run.
    int open();
    // open() in two steps, for a host that runs each in a task of its own (the browser, whose
    // page stays answering meanwhile): the window, its renderer and sound, then the app's
    // launch. Each returns what open() would; launch() only after openWindow() returned 0.
    int openWindow();
    int launch();
    // One frame: the window's events, the app's frame, the picture shown. False, with nothing
    // run, when the run is over.
    bool frame();
    // Ends the run, whatever open() returned: the app goes to the background (so its last
    // checkpoint is written), the screenshot is saved if asked, the window closes and the
    // frame timings are printed if asked. Returns the exit code; a second call does nothing.
    int close(int exitCode);
    // The launched application (after a successful open()).
    GameApplication& app();
    // Where the run keeps its data files.
    const std::string& dataDirectory() const;

private:
    struct State;
    std::unique_ptr<State> run_;
};

// The platform's loop of a windowed run: runs its frames and returns the exit code (the
// desktop), or hands them to a main loop of its own and never returns (the browser).
using WindowLoop = std::function<int(std::unique_ptr<WindowedRun> run)>;

// The window loop of the desktop and of Android: opens the run, runs its frames at a fixed
// 60 Hz of game time until it ends, closes it and returns its exit code.
int runWindowAt60Hz(std::unique_ptr<WindowedRun> run);

// Builds the platform (the data files of the data directory, the wall clock or a frame clock
// (--clock, or headless), the sound device in a window or a silent engine, the HTTP client
// with the options' tracking address, `host`), creates the game's application on it and
// launches it, runs frames until the director ends, the frame limit is reached or the hook
// says stop, sends the app to the background (so its checkpoint is written), saves the
// screenshot if asked and returns the process exit code. A windowed run's frames are run by
// `windowLoop`; without one only headless runs can be made.
int runApplication(const RunnerOptions& options, GameHost& host, const FrameHook& hook = {},
                   const WindowLoop& windowLoop = {});

}  // namespace desktop
