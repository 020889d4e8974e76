// Review tool: draws every art name into contact sheets, one per group, and reports how
// long drawing the whole set once takes. Not part of the asset generator itself.
//   preview <output-dir>                 every group's sheet
//   preview <output-dir> <art> [zoom]    one picture, enlarged, as <output-dir>/zoom.png
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Art.h"

using assetgen::SheetItem;

namespace {

void add(std::vector<SheetItem>& v, const std::string& art, int w = 0, int h = 0) {
    if (w == 0 && !assetgen::naturalSize(art, w, h)) {
        w = 160;
        h = 60;
    }
    v.push_back({art, art, w, h});
}

std::map<std::string, std::vector<SheetItem>> groups() {
    std::map<std::string, std::vector<SheetItem>> g;
    const char* suits[] = {"heart", "spade", "club", "diamond"};
    for (const char* s : suits) {
        for (int r = 1; r <= 13; ++r) add(g["cards"], std::string("card:") + s + ":" + std::to_string(r));
    }
    add(g["cards"], "cardback");
    for (int v : {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000})
        add(g["chips"], "chip:" + std::to_string(v));
    add(g["chips"], "pot");
    for (int n = 1; n <= 7; ++n) add(g["felts"], "felt:" + std::to_string(n));
    add(g["felts"], "felt:training");
    for (int n = 1; n <= 7; ++n) add(g["chips"], "moneybox:" + std::to_string(n));
    for (const char* style : {"green", "red", "blue", "gold", "grey", "orange"})
        for (const char* state : {"normal", "selected", "disabled"})
            add(g["buttons"], std::string("button:") + style + ":" + state + ":DEAL_NOW");
    add(g["buttons"], "button:green:normal:HIT", 120, 50);
    add(g["buttons"], "button:gold:normal:GET FREE CHIPS", 240, 64);
    for (const char* name : {"back", "music_on", "music_off", "close", "hint", "store", "help",
                             "stats", "settings", "play", "home", "next", "prev",
                             "achievements", "more", "rate", "share", "info", "arrow_left",
                             "arrow_right", "check", "lock", "facebook", "zebra"})
        for (const char* state : {"normal", "selected", "disabled"})
            add(g["icons"], std::string("icon:") + name + ":" + state);
    for (int i = 1; i <= 4; ++i) add(g["icons"], "promo:" + std::to_string(i));
    const char* words[] = {"BLACKJACK", "BUST", "WIN", "LOSE", "PUSH", "DOUBLE",
                           "SPLIT", "INSURANCE", "DEAL", "HIT", "STAND"};
    const char* styles[] = {"gold", "red", "green", "white", "blue"};
    for (int i = 0; i < 11; ++i) add(g["words"], std::string("word:") + styles[i % 5] + ":" + words[i]);
    add(g["words"], "text:20:white:Minimum bet 25");
    add(g["words"], "text:16:gold:TODAY");
    add(g["words"], "text:14:ff8040:hex colour");
    add(g["words"], "cue:TAP CHIPS TO BET");
    add(g["words"], "cue:TAP_TO_DEAL");
    add(g["words"], "label:Something", 160, 50);
    for (const char* s : {"dark", "light", "wood", "felt", "gold"}) add(g["panels"], std::string("panel:") + s, 300, 200);
    add(g["panels"], "solid:0:0:0:128", 100, 60);
    add(g["panels"], "gradient:20:40:120:0:0:30", 100, 60);
    add(g["panels"], "groove");
    add(g["panels"], "groove:fill");
    add(g["panels"], "shoe");
    add(g["panels"], "gauge:full");
    add(g["panels"], "gauge:empty");
    add(g["panels"], "notch");
    add(g["panels"], "not_a_kind:at_all", 160, 60);
    for (int n = 1; n <= 31; ++n) add(g["badges"], "badge:" + std::to_string(n));
    for (int n = 1; n <= 31; n += 5) add(g["badges"], "badge:" + std::to_string(n) + ":locked");
    for (int i = 1; i <= 4; ++i) add(g["effects"], "shine:" + std::to_string(i));
    add(g["effects"], "sparkle");
    add(g["effects"], "unlockshine");
    add(g["shuffle"], "shuffle:card:23");
    for (int i = 79; i <= 86; ++i) add(g["shuffle"], "shuffle:card:" + std::to_string(i));
    for (int i = 24; i <= 78; i += 3) add(g["shuffle"], "shuffle:card:" + std::to_string(i));
    for (int k = 1; k <= 5; ++k) add(g["shuffle"], "shuffle:poker:" + std::to_string(k) + ":40");
    for (int n = 1; n <= 7; ++n) {
        add(g["map"], "casino:" + std::to_string(n));
        add(g["map"], "nameplate:" + std::to_string(n));
    }
    add(g["map"], "marker");
    add(g["map"], "road:plain");
    add(g["map"], "road:solid");
    add(g["map"], "lockpanel");
    for (int n = 1; n <= 7; n += 3) add(g["map"], "unlock:" + std::to_string(n));
    for (const char* s : {"splash", "homebg", "mapbg"}) add(g["screens"], s);
    for (int i = 1; i <= 5; ++i) add(g["help"], "helppage:" + std::to_string(i));
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    if (argc > 2) {
        int w = 160, h = 60;
        assetgen::naturalSize(argv[2], w, h);
        double zoom = argc > 3 ? std::atof(argv[3]) : 3.0;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w * zoom),
                                                        static_cast<int>(h * zoom));
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
        cairo_paint(cr);
        cairo_scale(cr, zoom, zoom);
        assetgen::drawArt(cr, w, h, argv[2]);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, (dir + "/zoom.png").c_str());
        cairo_surface_destroy(s);
        return 0;
    }
    auto all = groups();

    // Time one drawing of every picture, the way the generator draws them.
    auto t0 = std::chrono::steady_clock::now();
    int count = 0;
    for (auto& [name, items] : all) {
        auto g0 = std::chrono::steady_clock::now();
        for (const SheetItem& it : items) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, it.width, it.height);
            cairo_t* cr = cairo_create(s);
            assetgen::drawArt(cr, it.width, it.height, it.art);
            cairo_destroy(cr);
            cairo_surface_destroy(s);
            ++count;
        }
        std::printf("  %-8s %3zu pictures %5.0f ms\n", name.c_str(), items.size(),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g0).count());
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("drew %d pictures in %.0f ms\n", count, ms);

    for (auto& [name, items] : all) {
        std::string path = dir + "/" + name + ".png";
        if (!assetgen::writeContactSheet(path, items)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
