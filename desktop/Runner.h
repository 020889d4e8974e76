#pragma once
// The desktop host: drives an application frame by frame, in a window (SDL2, mouse as touch,
// real sound) or headless (no window, no sound device, virtual time as fast as possible).
#include <functional>

#include "RunnerOptions.h"

class GameApplication;
class GameHost;

namespace desktop {

// Called once per frame before the frame runs; returning false stops the run (the bot uses
// this to end after its hands).
using FrameHook = std::function<bool(uint64_t frame)>;

// Builds the desktop platform (the data files of the data directory, the wall clock or a
// frame clock (--clock, or headless), the sound device in a window or a silent engine, the
// HTTP client with the options' tracking address, `host`), creates the game's application on it and
// launches it, runs frames until the director ends, the frame limit is reached or the hook says
// stop, sends the app to the background (so its checkpoint is written), saves the screenshot if
// asked and returns the process exit code. In the browser build a windowed run does not
// return: the page's main loop runs the frames (web/BrowserHost.h).
int runApplication(const RunnerOptions& options, GameHost& host, const FrameHook& hook = {});

}  // namespace desktop
