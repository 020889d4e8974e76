// The floor of a screen's memory: a bare program that opens its window and renderer as the
// game does and holds the textures the screen holds, nothing else. It reads the textures from
// a report of screen_visit (its "file" and "other" lines), decodes each file of the pack as
// the game does and uploads it as a texture of the same size, makes a blank texture for each
// other one (a text's picture), frees the decoded pixels as the game's renderer does, draws
// them all for a few frames and writes its own memory in the same report form.
//
//   bare_pictures TEXTURES ASSETS REPORT [WIDTHxHEIGHT]
//
// Exit code 0 when every texture was made and the report written.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BareSdlWindow.h"
#include "ResidentMemory.h"
#include "engine/Image.h"
#include "engine/PvrCcz.h"

namespace {

// Frames drawn before the memory is read: a driver may make its copy at the first draw.
constexpr int kFrames = 30;

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The file decoded as the game decodes it (by the name's ending); empty when it fails.
eng::Image decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    eng::Image image;
    const bool ok =
        !data.empty() &&
        (endsWith(path, ".pvr.ccz") ? eng::pvrccz::decode(data.data(), data.size(), image,
                                                          eng::pvrccz::Premultiplied::AsFlagged)
                                    : image.initWithData(data.data(), data.size()));
    return ok ? image : eng::Image();
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, const eng::Image& image) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.getWidth(), image.getHeight());
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.getPixels().data(), image.getWidth() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bare_pictures TEXTURES ASSETS REPORT [WIDTHxHEIGHT]\n");
        return 2;
    }
    int width = 800, height = 480;
    if (argc > 4 && std::sscanf(argv[4], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "bare_pictures: not a size: %s\n", argv[4]);
        return 2;
    }
    const std::string assets = argv[2];
    BareSdlWindow bare;
    if (!bare.open("bare_pictures", width, height)) return 1;
    SDL_Renderer* renderer = bare.renderer;
    // From the renderer on, large buffers in mappings of their own, returned when freed, as
    // the game has them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    std::vector<SDL_Texture*> textures;
    std::ifstream list(argv[1]);
    std::string line;
    bool ok = true;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string kind, name;
        int w = 0, h = 0;
        fields >> kind >> w >> h;
        if (kind != "file" && kind != "other") continue;
        std::getline(fields >> std::ws, name);
        const eng::Image image =
            kind == "file" ? decodeFile(assets + "/" + name) : eng::Image(w, h);
        SDL_Texture* t = image.getWidth() == w && image.getHeight() == h
                             ? makeTexture(renderer, image)
                             : nullptr;
        if (!t) {
            std::fprintf(stderr, "bare_pictures: no %dx%d texture of %s\n", w, h, line.c_str());
            ok = false;
            continue;
        }
        textures.push_back(t);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect corner{0, 0, 8, 8};
        for (SDL_Texture* t : textures) SDL_RenderCopy(renderer, t, nullptr, &corner);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::ofstream out(argv[3]);
    out << "rss_kib " << residentMemory::statusKib("VmRSS") << "\n";
    out << "peak_kib " << residentMemory::statusKib("VmHWM") << "\n";
    out << "renderer " << (info.name ? info.name : "") << "\n";
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    return ok && out ? 0 : 1;
}
