// The desktop runner: the game in a window, or headless for tests and bots. The window's
// frames run at a fixed 60 Hz of game time.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "RunnerMain.h"

namespace {

int runWindowLoop(std::unique_ptr<desktop::WindowedRun> run) {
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

}  // namespace

int main(int argc, char** argv) {
    return desktop::runnerMain(argc, argv, runWindowLoop);
}
