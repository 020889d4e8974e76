// Light effects on transparent backgrounds: ray bursts and sparkles.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

// Rays from the centre, faded toward the edge; `turn` rotates them by a fraction of a ray.
void rays(cairo_t* cr, double w, double h, int count, double turn, Rgb color, double alpha) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    const double step = 2 * kPi / count;
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
        double a = (i + turn) * step;
        cairo_move_to(cr, cx, cy);
        // A ray reaches 0.22 of a step to either side of its centre line, so with 16 rays the step
        // is 22.5 degrees and each wedge 9.9 degrees wide.
        cairo_arc(cr, cx, cy, r, a - step * 0.22, a + step * 0.22);
        cairo_close_path(cr);
    }
    // The colour fades to alpha 0 at r, exactly where the wedges end, so their curved outer edge
    // does not show.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, color.r, color.g, color.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb color, double alpha) {
    circle(cr, cx, cy, r);
    setRadial(cr, cx, cy, 0, r, color, color, alpha, 0);
    cairo_fill(cr);
}

void glint(cairo_t* cr, double cx, double cy, double len, double thick, double alpha) {
    cairo_new_path(cr);
    // Two crossing lenses, one along each axis. Both control points of a curve coincide at `thick`
    // from the centre, so the half-width there is 0.75 of `thick`. A single fill paints both
    // lenses, so their crossing is not blended twice.
    for (int i = 0; i < 2; ++i) {
        double a = i * kPi / 2;
        double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, cx + len * ca, cy + len * sa);
        cairo_curve_to(cr, cx + thick * sa, cy - thick * ca, cx + thick * sa, cy - thick * ca,
                       cx - len * ca, cy - len * sa);
        cairo_curve_to(cr, cx - thick * sa, cy + thick * ca, cx - thick * sa, cy + thick * ca,
                       cx + len * ca, cy + len * sa);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xffffff), alpha);
    cairo_fill(cr);
}

}  // namespace

void shine(cairo_t* cr, double w, double h, const Args& args) {
    int i = args.empty() ? 1 : toInt(args[0], 1);
    // Frames 1 to 4 give turns of 0, 0.25, 0.5 and 0.75 of a ray step, and frame 5 is back at 0. A
    // whole step would look the same as none, so the cycle closes without a jump. Numbers below 1
    // count as 1.
    double turn = ((std::max(i, 1) - 1) % 4) / 4.0;
    rays(cr, w, h, 16, turn, hex(0xfff2a8), 0.75);
    // Half a step on, these fainter rays sit in the gaps of the first burst: 0.28 to 0.72 of a
    // step, against its -0.22 to 0.22.
    rays(cr, w, h, 16, turn + 0.5, hex(0xffd24a), 0.3);
    glow(cr, w / 2, h / 2, std::min(w, h) * 0.3, hex(0xfff8d0), 0.85);
}

// Glints around the edge of a square that leaves its middle clear; frame 1 to 4 lights them
// in turn, so that the frames played in order twinkle around what lies beneath.
void twinkle(cairo_t* cr, double w, double h, const Args& args) {
    const int frame = (std::max(args.empty() ? 1 : toInt(args[0], 1), 1) - 1) % 4;
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    for (int i = 0; i < 8; ++i) {
        const double a = (i * 0.25 + frame * 0.07) * kPi;
        const double d = r * (i % 2 ? 0.62 : 0.82);
        // Two opposite glints are bright in each frame: 0 and 4, then 3 and 7, 2 and 6, 1 and 5. A
        // bright arm is 0.22 r long, so even the inner glints at 0.62 r keep 0.4 r around the
        // centre clear.
        const double lit = (i + frame) % 4 == 0 ? 1.0 : 0.35;
        const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        glow(cr, x, y, r * 0.16 * lit, hex(0xfff2b0), 0.6 * lit);
        glint(cr, x, y, r * (0.1 + 0.12 * lit), r * 0.018, lit);
    }
}

void sparkle(cairo_t* cr, double w, double h, const Args&) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    glow(cr, cx, cy, r * 0.7, hex(0xfff2b0), 0.7);
    glint(cr, cx, cy, r * 0.95, r * 0.1, 1.0);
    cairo_save(cr);
    // glint only draws along the axes, so the diagonal arms need a rotated system with its origin
    // at the centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    glint(cr, 0, 0, r * 0.5, r * 0.07, 0.8);
    cairo_restore(cr);
    glow(cr, cx, cy, r * 0.22, hex(0xffffff), 1.0);
}

void unlockshine(cairo_t* cr, double w, double h, const Args&) {
    rays(cr, w, h, 24, 0, hex(0xffd54a), 0.8);
    rays(cr, w, h, 12, 0.5, hex(0xfff6c8), 0.5);
    glow(cr, w / 2, h / 2, std::min(w, h) * 0.35, hex(0xfff0b0), 0.9);
    Lcg rnd(31);
    for (int i = 0; i < 10; ++i) {
        // The seed is fixed and each glint takes three numbers in this order: angle, distance,
        // length. An extra draw would move all the glints after it.
        double a = rnd.unit() * 2 * kPi, d = (0.2 + rnd.unit() * 0.25) * w;
        glint(cr, w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), 6 + rnd.unit() * 8, 1.2, 0.9);
    }
}

}  // namespace assetgen::art
