// The desktop runner: the game in a window, or headless for tests and bots. The window's
// frames run at a fixed 60 Hz of game time.
#include <SDL.h>

#include "RunnerMain.h"

int main(int argc, char** argv) {
    return desktop::runnerMain(argc, argv, desktop::runWindowAt60Hz);
}
