// The card shoe beside the table, the card edges of its gauge and the plate behind it.
#include <algorithm>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;
}  // namespace

// The table places the gauge's card edges at x 24..36 and 21..69 up from the bottom of the
// shoe, so the window onto the cards keeps that place whatever the frame's size.
void shoe(cairo_t* cr, double w, double h, const Args&) {
    const double top = std::max(4.0, h - 78);
    auto body = [&] {
        cairo_move_to(cr, 3, h - 3);
        cairo_line_to(cr, 3, top + 6);
        cairo_curve_to(cr, 3, top + 2, 5, top, 9, top);
        cairo_line_to(cr, w * 0.55, top);
        cairo_line_to(cr, w - 4, h * 0.5);
        cairo_line_to(cr, w - 4, h - 3);
        cairo_close_path(cr);
    };
    softShadow(cr, body, 0, 1.5, 2, 0.5);
    cairo_new_path(cr);
    body();
    setLinear(cr, 0, top, w * 0.3, h, hex(0x6a1c24), hex(0x24070a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setGold(cr, top, h);
    cairo_stroke(cr);
    // The sloped front face, lit a little differently from the side.
    cairo_move_to(cr, w * 0.55, top + 1);
    cairo_line_to(cr, w - 5, h * 0.5);
    cairo_line_to(cr, w - 5, h - 4);
    cairo_line_to(cr, w * 0.6, h - 4);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1}, 0.07);
    cairo_fill(cr);
    // Window onto the stack of cards.
    roundedRect(cr, 19, h - 71, 22, 52, 3);
    setVertical(cr, h - 71, h - 19, hex(0x000000), hex(0x1a0608), 0.95, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, hex(0xd4af37), 0.9);
    cairo_stroke(cr);
    // The next card waiting at the mouth, face down.
    cairo_save(cr);
    cairo_translate(cr, w - 26, h - 20);
    cairo_rotate(cr, -0.42);
    roundedRect(cr, -13, -17, 26, 34, 3);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    roundedRect(cr, -10.5, -14.5, 21, 29, 2);
    setColor(cr, hex(0x9e1b26));
    cairo_fill(cr);
    cairo_restore(cr);
    // Gloss along the top.
    cairo_move_to(cr, 10, top + 4);
    cairo_line_to(cr, w * 0.54, top + 4);
    cairo_set_line_width(cr, 2);
    setColor(cr, {1, 1, 1}, 0.22);
    cairo_stroke(cr);
}

// One card edge of the gauge; side by side a pixel apart they read as the stack of cards.
void gauge(cairo_t* cr, double w, double h, const Args& args) {
    bool full = args.empty() || args[0] != "empty";
    cairo_rectangle(cr, 0, 0, w, h);
    if (!full) {
        setColor(cr, hex(0x3a3a3a), 0.45);
        cairo_fill(cr);
        return;
    }
    setLinear(cr, 0, 0, w, 0, hex(0xfafafa), hex(0xbdbdbd));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    setColor(cr, hex(0x7a7a7a));
    cairo_fill(cr);
}

void notch(cairo_t* cr, double w, double h, const Args&) {
    const double r = std::min(w, h) * 0.14;
    softShadow(
        cr, [&] { roundedRect(cr, 3, 3, w - 6, h - 6, r); }, 0, 2, 2.5, 0.5);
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
