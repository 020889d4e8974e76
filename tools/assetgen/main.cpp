// assetgen --out DIR [--contact-sheet DIR]: draws the game's asset pack into DIR.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Pack.h"

int main(int argc, char** argv) {
    std::string out, sheets;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
            sheets = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s --out DIR [--contact-sheet DIR]\n", argv[0]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out DIR [--contact-sheet DIR]\n", argv[0]);
        return 2;
    }
    const bool ok = assetgen::buildPack(out, sheets);
    // Release the font caches so that leak checkers see only real leaks.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
