// The floor of a launch: a bare SDL window opened as the game opens its own (video and audio,
// the same window and renderer), one cleared frame presented, and the launch benchmark told
// of it on the descriptor given by --first-frame-fd, as the game tells it. Then it closes.
// With --picture the frame also shows one picture of the window's size, made in memory and
// drawn as the game draws its pictures (a texture uploaded once, blended, filtered): what a
// first frame with any picture costs on this renderer, with no file read or decoded.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BareSdlWindow.h"

int main(int argc, char** argv) {
    int fd = -1;
    bool picture = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--picture") == 0) picture = true;
        if (std::strcmp(argv[i], "--first-frame-fd") == 0 && i + 1 < argc)
            fd = std::atoi(argv[i + 1]);
    }
    const int width = 800, height = 480;
    BareSdlWindow bare;
    if (!bare.open("bare_window", width, height)) return 1;
    SDL_Renderer* renderer = bare.renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* texture = nullptr;
    if (picture) {
        // SDL's allocator, not C++'s: the floor loads no library the bare window did not.
        const size_t bytes = static_cast<size_t>(width) * height * 4;
        Uint8* pixels = static_cast<Uint8*>(SDL_malloc(bytes));
        if (pixels) SDL_memset(pixels, 128, bytes);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
        const bool drawn =
            pixels && texture && SDL_UpdateTexture(texture, nullptr, pixels, width * 4) == 0;
        SDL_free(pixels);
        if (!drawn) {
            std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    if (fd >= 0) {
        const char presented = 1;
        if (write(fd, &presented, 1) != 1) std::perror("bare_window");
        close(fd);
    }
    if (texture) SDL_DestroyTexture(texture);
    return 0;
}
