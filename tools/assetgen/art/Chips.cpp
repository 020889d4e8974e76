// Casino chips (top view) and the pot of chips of the map.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

// Colours are stored as 0xRRGGBB and converted by hex() when a chip is drawn. The base colours the
// body, the stripe the edge inserts and ring, and the ink the label and inlay border.
struct ChipStyle {
    int value;
    const char* text;
    uint32_t base, stripe, ink;
};

// The first entry is also the fallback of styleOf(), so it determines how chips with unlisted
// values look.
const ChipStyle kChips[] = {
    {1, "1", 0xeeeeee, 0x2b63c6, 0x1d3f86},       {5, "5", 0xcc2a2a, 0xffffff, 0x9b1616},
    {10, "10", 0x1e56c4, 0xffffff, 0x143a88},     {25, "25", 0x1f8b3a, 0xffffff, 0x14622a},
    {50, "50", 0xef7d1a, 0xffffff, 0xb35606},     {100, "100", 0x262626, 0xffffff, 0x111111},
    {500, "500", 0x6a2ca0, 0xf6d24a, 0x4a1a74},   {1000, "1K", 0xf2c21b, 0x222222, 0x8a6500},
    {5000, "5K", 0xd63a8f, 0xffffff, 0x9a1e60},   {10000, "10K", 0x27b6d8, 0x12306a, 0x0f5f78},
    {50000, "50K", 0x6d4322, 0xf3dcb0, 0x4a2a12}, {100000, "100K", 0x7d0f2b, 0xf0c445, 0x5a0a1e},
};

// Matches the value exactly, without looking for the nearest one. The reference points into the
// static table and stays valid for the whole run.
const ChipStyle& styleOf(int value) {
    for (const ChipStyle& s : kChips) {
        if (s.value == value) return s;
    }
    return kChips[0];
}

// A top-view chip of radius r centred at (cx,cy).
void chipFace(cairo_t* cr, double cx, double cy, double r, const ChipStyle& s,
              const std::string& label) {
    Rgb base = hex(s.base), stripe = hex(s.stripe), ink = hex(s.ink);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    // The highlight is centred up and to the left of the chip's middle. The farthest rim point is
    // about 1.46 r from it, beyond the outer radius of 1.25 r, and takes the plain outer colour.
    setRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 0.1, r * 1.25, lighter(base, 0.25),
              darker(base, 0.22));
    cairo_fill(cr);
    // Edge inserts: six blocks around the rim.
    for (int i = 0; i < 6; ++i) {
        // The inserts are 60 degrees apart, beginning at the top because y grows downwards. Each
        // covers 0.4 radians, about 23 degrees.
        double a = i * kPi / 3 - kPi / 2, half = 0.2;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 0.5, a - half, a + half);
        // Running the inner arc backwards closes the block as a ring segment; cairo joins the two
        // arcs with straight sides. The factor 0.95 makes the inner end slightly narrower in
        // angle.
        cairo_arc_negative(cr, cx, cy, r * 0.74, a + half * 0.95, a - half * 0.95);
        cairo_close_path(cr);
        setColor(cr, stripe, 0.95);
        cairo_fill(cr);
    }
    // Dashed inner ring.
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.66);
    // The ring is 2 * pi * 0.66 r, about 4.15 r, long and a dash with its gap takes 0.26 r. That
    // gives almost exactly 16 repeats, so the join is hardly noticeable.
    double dash[] = {r * 0.16, r * 0.1};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, r * 0.05);
    setColor(cr, stripe, 0.8);
    cairo_stroke(cr);
    // Dashing is part of the context's state, not of the path, so without this reset the inlay
    // border and rim below would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Inlay with the value.
    double ri = r * 0.56;
    circle(cr, cx, cy, ri);
    setRadial(cr, cx, cy - ri * 0.4, ri * 0.1, ri * 1.2, hex(0xffffff), hex(0xe9e4d6));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.05);
    setColor(cr, ink);
    cairo_stroke(cr);
    setFont(cr, Face::SansCond, fitSize(cr, Face::SansCond, label, ri * 1.55, ri * 0.8, r * 0.5));
    textCentred(cr, label, cx, cy, ink);
    // Rim outline and a soft top highlight.
    circle(cr, cx, cy, r - 0.5);
    cairo_set_line_width(cr, 1);
    setColor(cr, darker(base, 0.5), 0.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, 1, 0.55);
    circle(cr, 0, 0, r * 0.75);
    cairo_restore(cr);
    // Both ends are white and only the alpha falls, from 0.28 at the top of the chip to nothing at
    // its centre.
    setVertical(cr, cy - r, cy, hex(0xffffff), hex(0xffffff), 0.28, 0.0);
    cairo_fill(cr);
}

// A chip seen from the side at a slant: an ellipse with its edge, for piles.
void chipSide(cairo_t* cr, double cx, double cy, double r, const ChipStyle& s) {
    Rgb base = hex(s.base), stripe = hex(s.stripe);
    // ry is the flattened radius and t the thickness: r = 13 gives 5.46 and 2.86. The point (cx,
    // cy) is the centre of the bottom face, with the top face t above it.
    double ry = r * 0.42, t = r * 0.22;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / r);
    // Traces the visible front edge: the front half of the lower ellipse from right to left, up
    // the left side, then back along the front of the upper ellipse. The top face is painted later
    // and covers the inner part.
    cairo_arc(cr, 0, 0, r, 0, kPi);
    cairo_restore(cr);
    cairo_line_to(cr, cx - r, cy - t);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - t);
    cairo_scale(cr, 1, ry / r);
    cairo_arc_negative(cr, 0, 0, r, kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    setColor(cr, darker(base, 0.25));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {  // edge stripes
        // The stripes are centred at -0.75 r, -0.25 r, 0.25 r and 0.75 r from cx, and the top face
        // then hides whatever reaches into it.
        double x = cx - r * 0.75 + i * r * 0.5;
        cairo_rectangle(cr, x - r * 0.08, cy - t + ry * 0.6, r * 0.16, t);
    }
    setColor(cr, stripe, 0.9);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - t);
    cairo_scale(cr, 1, ry / r);
    circle(cr, 0, 0, r);
    cairo_restore(cr);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    setColor(cr, darker(base, 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - t);
    cairo_scale(cr, 1, ry / r);
    circle(cr, 0, 0, r * 0.55);
    cairo_restore(cr);
    setColor(cr, stripe, 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

}  // namespace

void chip(cairo_t* cr, double w, double h, const Args& args) {
    int value = args.empty() ? 1 : toInt(args[0], 1);
    const ChipStyle& s = styleOf(value);
    // An unlisted value keeps its own number on the fallback colours, so 7 is drawn as "7" in the
    // style of the 1 chip. Listed values use the short text, such as "5K".
    std::string label = s.value == value ? s.text : std::to_string(value);
    chipFace(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, s, label);
}

void pot(cairo_t* cr, double w, double h, const Args&) {
    // A heap of chips in a brass bowl.
    const double cx = w / 2, rimY = h * 0.5;
    // The fixed seed gives the same small offsets on every run, so the picture can be reproduced.
    Lcg rnd(77);
    const int values[] = {100, 25, 500, 5, 1000, 10, 50, 100, 25, 5000};
    for (int i = 0; i < 10; ++i) {
        // The ten chips form rows of 4, 3, 2 and 1, painted from the bottom up so that higher rows
        // overlap lower ones. For i = 5 the row is 1 and idx is 1, the middle of three, so the
        // chip sits at cx within 2 units, 11 above rimY.
        double row = i < 4 ? 0 : (i < 7 ? 1 : (i < 9 ? 2 : 3));
        double perRow = row == 0 ? 4 : (row == 1 ? 3 : (row == 2 ? 2 : 1));
        double idx = i - (row == 0 ? 0 : (row == 1 ? 4 : (row == 2 ? 7 : 9)));
        double x = cx + (idx - (perRow - 1) / 2) * 21 + (rnd.unit() - 0.5) * 4;
        double y = rimY - 1 - row * 10;
        chipSide(cr, x, y, 13, styleOf(values[i]));
    }
    // Bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 48, rimY);
    cairo_curve_to(cr, cx - 46, h - 10, cx - 20, h - 4, cx, h - 4);
    cairo_curve_to(cr, cx + 20, h - 4, cx + 46, h - 10, cx + 48, rimY);
    cairo_close_path(cr);
    setGold(cr, rimY, h);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6b4a10));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The lip is 104 wide against the bowl's 96, overhanging by 4 on each side, and covers the
    // bowl's top edge. Its border reuses the line width of 1.2 set above.
    roundedRect(cr, cx - 52, rimY - 4, 104, 8, 4);
    setGold(cr, rimY - 4, rimY + 4);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6b4a10));
    cairo_stroke(cr);
    // Shine on the bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34, rimY + 10);
    cairo_curve_to(cr, cx - 30, h - 16, cx - 18, h - 12, cx - 8, h - 11);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_stroke(cr);
}

}  // namespace assetgen::art
