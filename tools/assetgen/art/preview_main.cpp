// Review tool: draws every art name into contact sheets, one per group, plus two made-up
// table scenes, and reports how long drawing the whole set once takes. Not part of the asset
// generator itself. Build and run from the repository root:
//   g++ -std=c++17 -O2 -Itools/assetgen/art tools/assetgen/art/*.cpp
//       $(pkg-config --cflags --libs cairo fontconfig) -o art-preview    (one line)
//   ./art-preview OUTDIR                 every group's sheet, OUTDIR/table1.png, table7.png
//   ./art-preview OUTDIR ART [ZOOM]      one picture, enlarged, as OUTDIR/zoom.png
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Art.h"

using assetgen::SheetItem;

namespace {

// A width of 0 asks for the natural size, and the given height is then ignored. Art without a
// natural size gets 160 by 60. The art name also serves as the item's label.
void add(std::vector<SheetItem>& v, const std::string& art, int w = 0, int h = 0) {
    if (w == 0 && !assetgen::naturalSize(art, w, h)) {
        w = 160;
        h = 60;
    }
    v.push_back({art, art, w, h});
}

// The keys become the sheets' file names in main(). The map sorts them, so groups are timed and
// written in alphabetical order, while the pictures inside a group keep the order in which they
// are added here.
std::map<std::string, std::vector<SheetItem>> groups() {
    std::map<std::string, std::vector<SheetItem>> g;
    const char* suits[] = {"heart", "spade", "club", "diamond"};
    for (const char* s : suits) {
        // Four suits of thirteen ranks give 52 cards; the back is added after them.
        for (int r = 1; r <= 13; ++r)
            add(g["cards"], std::string("card:") + s + ":" + std::to_string(r));
    }
    add(g["cards"], "cardback");
    for (int v : {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000})
        add(g["chips"], "chip:" + std::to_string(v));
    add(g["chips"], "pot");
    for (int n = 1; n <= 7; ++n) add(g["felts"], "felt:" + std::to_string(n));
    add(g["felts"], "felt:training");
    // The money boxes share the chips sheet.
    for (int n = 1; n <= 7; ++n) add(g["chips"], "moneybox:" + std::to_string(n));
    // Six styles in three states give 18 buttons at their natural size. The two after them have
    // explicit sizes, one with spaces in its text where these have an underscore.
    for (const char* style : {"green", "red", "blue", "gold", "grey", "orange"})
        for (const char* state : {"normal", "selected", "disabled"})
            add(g["buttons"], std::string("button:") + style + ":" + state + ":DEAL_NOW");
    add(g["buttons"], "button:green:normal:HIT", 120, 50);
    add(g["buttons"], "button:gold:normal:GET FREE CHIPS", 240, 64);
    for (const char* name :
         {"back",       "music_on",     "music_off", "close", "hint",     "store",
          "help",       "stats",        "settings",  "play",  "home",     "next",
          "prev",       "achievements", "more",      "rate",  "share",    "info",
          "arrow_left", "arrow_right",  "check",     "lock",  "facebook", "zebra"})
        for (const char* state : {"normal", "selected", "disabled"})
            add(g["icons"], std::string("icon:") + name + ":" + state);
    for (int i = 1; i <= 4; ++i) add(g["icons"], "promo:" + std::to_string(i));
    const char* words[] = {"BLACKJACK", "BUST",      "WIN",  "LOSE", "PUSH", "DOUBLE",
                           "SPLIT",     "INSURANCE", "DEAL", "HIT",  "STAND"};
    const char* styles[] = {"gold", "red", "green", "white", "blue"};
    // The remainder walks through the five styles again and again, so words 0, 5 and 10 are gold
    // and word 1 is red. The bound 11 is the length of words and has to change with it.
    for (int i = 0; i < 11; ++i)
        add(g["words"], std::string("word:") + styles[i % 5] + ":" + words[i]);
    add(g["words"], "text:20:white:Minimum bet 25");
    add(g["words"], "text:16:gold:TODAY");
    // A colour given as bare hex digits, which namedColor() hands to parseHex() once the table has
    // no match.
    add(g["words"], "text:14:ff8040:hex colour");
    add(g["words"], "cue:TAP CHIPS TO BET");
    add(g["words"], "cue:TAP_TO_DEAL");
    add(g["words"], "label:Something", 160, 50);
    for (const char* s : {"dark", "light", "wood", "felt", "gold"})
        add(g["panels"], std::string("panel:") + s, 300, 200);
    add(g["panels"], "solid:0:0:0:128", 100, 60);
    add(g["panels"], "gradient:20:40:120:0:0:30", 100, 60);
    add(g["panels"], "groove");
    add(g["panels"], "groove:fill");
    add(g["panels"], "shoe");
    add(g["panels"], "gauge:full");
    add(g["panels"], "gauge:empty");
    add(g["panels"], "notch");
    add(g["panels"], "notice");
    // A name that is no real kind, to show what drawArt() does with one. Its explicit size keeps
    // add() from asking for a natural one.
    add(g["panels"], "not_a_kind:at_all", 160, 60);
    for (int n = 1; n <= 31; ++n) add(g["badges"], "badge:" + std::to_string(n));
    // Steps of five give the locked form of badges 1, 6, 11, 16, 21, 26 and 31.
    for (int n = 1; n <= 31; n += 5) add(g["badges"], "badge:" + std::to_string(n) + ":locked");
    for (int i = 1; i <= 4; ++i) add(g["effects"], "shine:" + std::to_string(i));
    add(g["effects"], "sparkle");
    add(g["effects"], "unlockshine");
    add(g["shuffle"], "shuffle:card:23");
    for (int i = 79; i <= 86; ++i) add(g["shuffle"], "shuffle:card:" + std::to_string(i));
    // Every third frame from 24 to 78, 19 in all. They come after 79 to 86 on the sheet because
    // the order of adding is kept.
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
    for (int i = 0; i <= 4; ++i) add(g["help"], "helppage:" + std::to_string(i));
    // Page 0 a second time, at the 800 by 480 that the mock scenes use.
    add(g["help"], "helppage:0", 800, 480);
    // Frames the catalogue asks for at sizes other than the natural ones.
    add(g["sizes"], "shoe", 120, 90);
    add(g["sizes"], "shoe", 90, 100);
    add(g["sizes"], "notch", 130, 110);
    add(g["sizes"], "pot", 60, 60);
    add(g["sizes"], "marker", 48, 56);
    add(g["sizes"], "promo:1", 240, 120);
    add(g["sizes"], "badge:12", 56, 56);
    add(g["sizes"], "unlock:3", 460, 300);
    add(g["sizes"], "word:green:HIT", 150, 64);
    add(g["sizes"], "word:gold:WIN", 110, 40);
    // Here the width is the tight side: text() offers fitSize() 44 - 2 = 42 pixels, so the
    // requested 56 is a limit that may not be reached.
    add(g["sizes"], "text:56:gold:$", 44, 64);
    add(g["sizes"], "text:64:red:-", 40, 64);
    add(g["sizes"], "cue:MINIMUM_BET", 240, 56);
    add(g["sizes"], "label:The_Mirage", 150, 36);
    add(g["sizes"], "nameplate:2", 150, 36);
    add(g["sizes"], "road:solid", 120, 14);
    add(g["sizes"], "icon:lock:disabled", 48, 48);
    add(g["sizes"], "shine:2", 60, 60);
    add(g["sizes"], "helppage:2", 500, 320);
    return g;
}

// Draws a picture at its natural size with its centre at (x, y), then scaled and turned about that
// centre. The angle is in radians, and y grows downwards. The starting 100 by 40 stands if
// naturalSize() sets nothing.
void put(cairo_t* cr, const std::string& art, double x, double y, double scale = 1.0,
         double angle = 0.0) {
    int w = 100, h = 40;
    assetgen::naturalSize(art, w, h);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // Cairo applies the last transform to the points first, so the picture is centred on the
    // origin before it is scaled, turned and moved. A 100 by 40 picture put at (60, 100) with
    // scale 0.9 has its top left corner at (15, 82).
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    assetgen::drawArt(cr, w, h, art);
    cairo_restore(cr);
}

// A made-up table scene, to judge how the pictures look together.
void mockTable(const std::string& path, int casino) {
    // The calls below paint from back to front: the felt has to come first, and each later picture
    // covers what it overlaps.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 480);
    cairo_t* cr = cairo_create(s);
    put(cr, "felt:" + std::to_string(casino), 400, 240);
    put(cr, "moneybox:" + std::to_string(casino), 110, 455);
    put(cr, "notch", 60, 110, 0.9);
    put(cr, "shoe", 60, 100, 0.9);
    // Gauge edges at (25 + i, 45) up from the shoe's bottom-left corner, as the table does.
    for (int i = 0; i < 10; ++i)
        put(cr, "gauge:full", 60 - 60 * 0.9 + (25 + i) * 0.9, 100 + 45 * 0.9 - 45 * 0.9, 0.9);
    put(cr, "card:club:13", 360, 130, 0.6);
    put(cr, "cardback", 385, 130, 0.6);
    put(cr, "card:heart:1", 370, 300, 0.6);
    put(cr, "card:diamond:10", 395, 305, 0.6, 0.05);
    // Each chip sits four pixels above the one before, at y 420, 416, 412 and 408, so the last one
    // drawn is the top of the stack.
    for (int i = 0; i < 4; ++i) put(cr, "chip:25", 400, 420 - i * 4, 0.7);
    const int values[] = {1, 5, 10, 25, 50, 100};
    // Centres are 52 pixels apart, from x 250 to 510, in a row along the bottom edge.
    for (int i = 0; i < 6; ++i)
        put(cr, "chip:" + std::to_string(values[i]), 250 + i * 52, 455, 0.62);
    put(cr, "icon:back:normal", 770, 30, 0.8);
    put(cr, "icon:hint:normal", 715, 30, 0.8);
    put(cr, "button:green:normal:HIT", 720, 300, 0.8);
    put(cr, "button:red:normal:STAND", 720, 345, 0.8);
    put(cr, "button:blue:normal:DOUBLE", 720, 390, 0.8);
    put(cr, "button:gold:disabled:SPLIT", 720, 435, 0.8);
    put(cr, "cue:TAP TO DEAL", 400, 230, 0.9);
    put(cr, "word:gold:BLACKJACK", 540, 300, 0.6);
    // The surface stays alive without its context, because the variable s still holds a reference;
    // it is written out and then released.
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

// The map with its lock panel open over it, as the map screen lays them out.
void mockLock(const std::string& path) {
    // Positions written as 480 - n are heights measured from the bottom edge, turned into cairo's
    // downward y: 480 - 285 puts the casino at 195.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 480);
    cairo_t* cr = cairo_create(s);
    put(cr, "mapbg", 400, 240);
    // A black veil of about 55% over the whole map. It is painted before the panel, so the panel
    // and its contents stay undimmed.
    cairo_set_source_rgba(cr, 0, 0, 0, 140 / 255.0);
    cairo_paint(cr);
    cairo_save(cr);
    // Half of what 440 by 320 leaves free in 800 by 480 is (180, 80), which centres the panel. It
    // is drawn directly because put() would use the natural size instead of this one.
    cairo_translate(cr, 180, 80);
    assetgen::drawArt(cr, 440, 320, "lockpanel");
    cairo_restore(cr);
    put(cr, "casino:2", 290, 480 - 285);
    put(cr, "text:28:gold:Caesars_Palace", 400, 480 - 375);
    put(cr, "text:15:white:Unlocks at 2100", 400, 480 - 200);
    put(cr, "text:15:white:Minimum bet $5", 400, 480 - 170);
    put(cr, "button:green:normal:OK", 400, 480 - 115, 0.72);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

}  // namespace

// A second argument selects the single enlarged picture and returns early; otherwise all sheets
// and scenes are made. Nothing here creates the output directory, so it has to exist.
int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    if (argc > 2) {
        // These values stand if the art has no natural size. At the default zoom of 3 they give a
        // picture of 480 by 180 pixels.
        int w = 160, h = 60;
        assetgen::naturalSize(argv[2], w, h);
        double zoom = argc > 3 ? std::atof(argv[3]) : 3.0;
        cairo_surface_t* s = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, static_cast<int>(w * zoom), static_cast<int>(h * zoom));
        cairo_t* cr = cairo_create(s);
        // Art may leave parts of its box transparent; on a mid grey ground both light and dark
        // edges can be seen.
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
        cairo_paint(cr);
        // Scaling the context before drawing makes shapes and text come out at the full
        // resolution, rather than enlarging finished pixels.
        cairo_scale(cr, zoom, zoom);
        assetgen::drawArt(cr, w, h, argv[2]);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, (dir + "/zoom.png").c_str());
        cairo_surface_destroy(s);
        // FcFini() frees fontconfig's data, so it comes last, after the art caches are released
        // and all text has been drawn.
        assetgen::releaseArtCaches();
        FcFini();
        return 0;
    }
    // Built before the clock starts, so making the list and looking up natural sizes do not count.
    // Both loops below use the same list.
    auto all = groups();

    // Time one drawing of every picture, the way the generator draws them.
    auto t0 = std::chrono::steady_clock::now();
    int count = 0;
    for (auto& [name, items] : all) {
        auto g0 = std::chrono::steady_clock::now();
        for (const SheetItem& it : items) {
            // A fresh surface for each picture, so its creation and release are part of the
            // measured time. The result is thrown away; the sheets draw everything again.
            cairo_surface_t* s =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, it.width, it.height);
            cairo_t* cr = cairo_create(s);
            assetgen::drawArt(cr, it.width, it.height, it.art);
            cairo_destroy(cr);
            cairo_surface_destroy(s);
            ++count;
        }
        std::printf("  %-8s %3zu pictures %5.0f ms\n", name.c_str(), items.size(),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g0)
                        .count());
    }
    // Taken before any sheet is written, so PNG encoding stays out of the total.
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("drew %d pictures in %.0f ms\n", count, ms);

    for (auto& [name, items] : all) {
        std::string path = dir + "/" + name + ".png";
        // The first sheet that fails ends the run with status 1, so the later sheets and the
        // scenes are not made.
        if (!assetgen::writeContactSheet(path, items)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }
    // The first and the last of the seven casinos that groups() draws felts for.
    mockTable(dir + "/table1.png", 1);
    mockTable(dir + "/table7.png", 7);
    mockLock(dir + "/lock.png");
    assetgen::releaseArtCaches();
    FcFini();
    return 0;
}
