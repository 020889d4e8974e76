#pragma once
// The window and renderer of the bare programs the benchmarks hold the game against, opened
// as the game's runner opens its own: video and audio started, a resizable high-detail window
// at the centre, an accelerated renderer with vsync or else the software one. Header only, so
// a bare program links no library beyond SDL.
#include <SDL.h>

#include <cstdio>

struct BareSdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    // False, with the reason on stderr after PROGRAM's name, when either cannot be made.
    bool open(const char* program, int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return fail(program);
        window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) return fail(program);
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        return renderer || fail(program);
    }

    ~BareSdlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

private:
    static bool fail(const char* program) {
        std::fprintf(stderr, "%s: %s\n", program, SDL_GetError());
        return false;
    }
};
