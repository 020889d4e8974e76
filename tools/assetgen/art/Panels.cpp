// Resizable backgrounds: dialog panels, solid colours, gradients and progress grooves.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

// A missing argument takes the fallback and a number out of range is clamped, so 300 gives 1.0 and
// -5 gives 0.0, while 128 gives about 0.5.
double channel(const Args& args, size_t i, int fallback) {
    int v = args.size() > i ? toInt(args[i], fallback) : fallback;
    return std::clamp(v, 0, 255) / 255.0;
}

// Draws wavy lines from top to bottom, stepping down by a random 3 units or more each time. The
// waves swing above and below their own yy and can cross the edge of the rectangle, so the caller
// must clip first, as panel does. The same seed gives the same grain.
void woodGrain(cairo_t* cr, double x, double y, double w, double h, uint32_t seed) {
    Lcg rnd(seed);
    cairo_set_line_width(cr, 1);
    for (double yy = y + 2; yy < y + h; yy += 3 + rnd.unit() * 4) {
        double amp = 1 + rnd.unit() * 2, phase = rnd.unit() * 6;
        cairo_move_to(cr, x, yy);
        for (double xx = x; xx <= x + w; xx += 12) {
            cairo_line_to(cr, xx, yy + amp * std::sin(phase + xx * 0.02));
        }
        setColor(cr, hex(0x3a1e08), 0.12 + rnd.unit() * 0.15);
        cairo_stroke(cr);
    }
}

}  // namespace

// Fills the whole outer shape with the frame's gradient, then lays a smaller face on top, so the
// frame is what stays uncovered. The two style chains have different defaults: an unknown style
// gets the gold frame from the first and the dark face from the second.
void panel(cairo_t* cr, double w, double h, const Args& args) {
    std::string style = args.empty() ? "dark" : args[0];
    // With a shortest side of 240, m is 10 clamped to 8 and r is 30 clamped to 18. The panel
    // leaves 0.6 m above and 1.2 m below, the larger gap making room for the shadow.
    const double m = std::clamp(std::min(w, h) / 24, 2.0, 8.0);
    const double r = std::clamp(std::min(w, h) / 8, 4.0, 18.0);
    const double x = m, y = m * 0.6, pw = w - 2 * m, ph = h - m * 1.8;
    softShadow(
        cr, [&] { roundedRect(cr, x, y, pw, ph, r); }, 0, m * 0.5, m * 0.7, 0.55);
    double border = std::max(2.0, std::min(6.0, std::min(w, h) / 30));
    roundedRect(cr, x, y, pw, ph, r);
    if (style == "light") {
        setVertical(cr, y, y + ph, hex(0xc9a86a), hex(0x8a6a34));
    } else if (style == "wood") {
        setVertical(cr, y, y + ph, hex(0x4a2a10), hex(0x2a1606));
    } else if (style == "dark") {
        setVertical(cr, y, y + ph, hex(0x8a97ac), hex(0x3c4658));
    } else {  // felt and gold have a gold frame
        setGold(cr, y, y + ph);
    }
    cairo_fill(cr);
    const double ix = x + border, iy = y + border, iw = pw - 2 * border, ih = ph - 2 * border;
    // Taking the border off the radius keeps both corners concentric, so the frame is equally wide
    // round the bend: 18 - 6 = 12 for a shortest side of 240.
    const double ir = std::max(1.0, r - border);
    roundedRect(cr, ix, iy, iw, ih, ir);
    if (style == "light") {
        setVertical(cr, iy, iy + ih, hex(0xfffaf0), hex(0xeadcbc));
        cairo_fill(cr);
    } else if (style == "wood") {
        setVertical(cr, iy, iy + ih, hex(0xa8692e), hex(0x73421a));
        // The path must survive this fill because the clip below is made from it. The save and
        // restore around the clip keep it from cutting the bevel lines drawn later.
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        woodGrain(cr, ix, iy, iw, ih, 9);
        cairo_restore(cr);
    } else if (style == "felt") {
        setRadial(cr, w / 2, h * 0.45, 10, std::max(w, h) * 0.7, hex(0x1c8a46), hex(0x0a4a22));
        cairo_fill_preserve(cr);
        cairo_set_source(cr, grainPattern());
        cairo_fill(cr);
    } else if (style == "gold") {
        setVertical(cr, iy, iy + ih, hex(0x2a1a0c), hex(0x120a04));
        cairo_fill(cr);
    } else {
        // The frame's fill lies under the face as well, so at 0.96 alpha a trace of it shows
        // through.
        setVertical(cr, iy, iy + ih, hex(0x222a38), hex(0x0e121a), 0.96, 0.96);
        cairo_fill(cr);
    }
    // Inner bevel: a dark line under the frame and a faint light along the top.
    cairo_new_path(cr);
    // Half a unit of inset puts the whole 1-unit stroke inside the face instead of across its
    // edge.
    roundedRect(cr, ix + 0.5, iy + 0.5, iw - 1, ih - 1, ir);
    cairo_set_line_width(cr, 1);
    setColor(cr, {0, 0, 0}, 0.4);
    cairo_stroke(cr);
    roundedRect(cr, x + 1, y + 1, pw - 2, ph - 2, r);
    // White at both ends: only the alpha changes, from 0.5 to nothing, which limits the highlight
    // to the upper part.
    setVertical(cr, y, y + ph, {1, 1, 1}, {1, 1, 1}, 0.5, 0.0);
    cairo_stroke(cr);
}

// The exit confirmation: a wooden panel that asks its question at the top.
void quitpanel(cairo_t* cr, double w, double h, const Args&) {
    drawNested(cr, 0, 0, w, h, "panel:wood");
    setFont(cr, Face::SerifBold, fitSize(cr, Face::SerifBold, "Leave the game?", w * 0.7, 30, 30));
    textCentred(cr, "Leave the game?", w / 2, 36, hex(0xfff2c0), 1.0, 3, hex(0x3a2410));
}

// Without arguments this is opaque black, as colours fall back to 0 and alpha to 255.
void solid(cairo_t* cr, double w, double h, const Args& args) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgba(cr, channel(args, 0, 0), channel(args, 1, 0), channel(args, 2, 0),
                          channel(args, 3, 255));
    cairo_fill(cr);
}

// Arguments 0 to 2 are the top colour and 3 to 5 the bottom one; given only three, it fades to
// black.
void gradient(cairo_t* cr, double w, double h, const Args& args) {
    cairo_rectangle(cr, 0, 0, w, h);
    setVertical(cr, 0, h, {channel(args, 0, 0), channel(args, 1, 0), channel(args, 2, 0)},
                {channel(args, 3, 0), channel(args, 4, 0), channel(args, 5, 0)});
    cairo_fill(cr);
}

void groove(cairo_t* cr, double w, double h, const Args& args) {
    bool fill = !args.empty() && args[0] == "fill";
    // Half the height as radius gives round ends. Each inset below takes the same amount off the
    // radius to keep them round.
    const double r = h / 2;
    if (fill) {
        roundedRect(cr, 1, 1, w - 2, h - 2, r - 1);
        setVertical(cr, 1, h - 1, hex(0xb8f070), hex(0x2f9e3f));
        cairo_fill(cr);
        // Gloss on the upper part: for h = 24 it is 9 high with a radius of 4.4, just under half
        // its height.
        roundedRect(cr, 3, 2, w - 6, (h - 4) * 0.45, (h - 4) * 0.22);
        setColor(cr, {1, 1, 1}, 0.4);
        cairo_fill(cr);
        return;
    }
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r - 0.5);
    setVertical(cr, 0, h, hex(0x0a0a0a), hex(0x2e2e2e), 0.9, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    // Dark at the top and light at the bottom makes the trough look sunk.
    setVertical(cr, 0, h, {0, 0, 0}, {1, 1, 1}, 0.6, 0.35);
    cairo_stroke(cr);
}

}  // namespace assetgen::art
