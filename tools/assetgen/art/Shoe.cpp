// The card shoe beside the table, the card edges of its gauge and the plate behind it.
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;
}  // namespace

// The gauge's card edges sit in the window at x 23..36, y 33..69 of the 64 x 96 shoe.
void shoe(cairo_t* cr, double w, double h, const Args&) {
    auto body = [&] {
        cairo_move_to(cr, 5, 24);
        cairo_line_to(cr, w - 6, 8);
        cairo_line_to(cr, w - 3, h - 5);
        cairo_line_to(cr, 3, h - 5);
        cairo_close_path(cr);
    };
    softShadow(cr, body, 0, 2, 2, 0.5);
    cairo_new_path(cr);
    body();
    setLinear(cr, 0, 0, w, h, hex(0x5a1a20), hex(0x1e0608));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setGold(cr, 8, h);
    cairo_stroke(cr);
    // Window onto the cards inside.
    roundedRect(cr, 19, 29, 22, 44, 3);
    setColor(cr, hex(0x0a0203), 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, hex(0xd4af37), 0.8);
    cairo_stroke(cr);
    // Face-down card waiting at the mouth of the shoe.
    cairo_save(cr);
    cairo_translate(cr, 46, 70);
    cairo_rotate(cr, -0.08);
    roundedRect(cr, -10, -13, 20, 26, 2);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    roundedRect(cr, -8, -11, 16, 22, 1.5);
    setColor(cr, hex(0x9e1b26));
    cairo_fill(cr);
    cairo_restore(cr);
    // Gloss down the left of the body.
    cairo_move_to(cr, 8, 27);
    cairo_line_to(cr, 14, 25.5);
    cairo_line_to(cr, 12, h - 8);
    cairo_line_to(cr, 7, h - 8);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
}

void gauge(cairo_t* cr, double w, double h, const Args& args) {
    bool full = args.empty() || args[0] != "empty";
    cairo_rectangle(cr, 0, 0, w, h);
    if (full) {
        setLinear(cr, 0, 0, w, 0, hex(0xffffff), hex(0xbfbfbf));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, std::min(1.0, w), h);
        setColor(cr, hex(0x6e6e6e));
        cairo_fill(cr);
    } else {
        setColor(cr, hex(0x3a3a3a), 0.45);
        cairo_fill(cr);
    }
}

void notch(cairo_t* cr, double w, double h, const Args&) {
    const double r = std::min(w, h) * 0.14;
    softShadow(cr, [&] { roundedRect(cr, 3, 3, w - 6, h - 6, r); }, 0, 2, 2.5, 0.5);
    roundedRect(cr, 3, 3, w - 6, h - 6, r);
    setGold(cr, 3, h - 3);
    cairo_fill(cr);
    roundedRect(cr, 6, 6, w - 12, h - 12, r - 3);
    setVertical(cr, 6, h - 6, hex(0x1d2430), hex(0x0a0d12), 0.95, 0.95);
    cairo_fill(cr);
    // Inset where the count of cards left is written.
    double ih = std::min(26.0, h * 0.22);
    roundedRect(cr, 12, h - 12 - ih, w - 24, ih, ih / 2);
    setVertical(cr, h - 12 - ih, h - 12, hex(0x000000), hex(0x262c36), 0.9, 0.9);
    cairo_fill(cr);
    roundedRect(cr, 8, 8, w - 16, (h - 16) * 0.35, r - 4);
    setVertical(cr, 8, 8 + (h - 16) * 0.35, {1, 1, 1}, {1, 1, 1}, 0.12, 0.0);
    cairo_fill(cr);
}

}  // namespace assetgen::art
