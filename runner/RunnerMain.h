#pragma once
// The runner's command line, shared by the desktop's and the browser's main.
#include "Runner.h"
#include "SandboxShop.h"

namespace desktop {

// Parses the flags, sets up the host, the sandbox shop and the bot as asked, and runs the
// game; a windowed run's frames go to `windowLoop` and its shop asks the player with
// `askDialog`. Returns the process exit code.
int runnerMain(int argc, char** argv, const WindowLoop& windowLoop, const AskDialog& askDialog);

}  // namespace desktop
