// Achievement badges (a medal on a ribbon, tier colour by number, a symbol and the number)
// and the notice disc that carries a count.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

struct Tier {
    uint32_t light, mid, dark;
};

// Bronze, silver, gold and diamond, eight badges each (the last tier has seven).
const Tier kTiers[] = {{0xf4c39a, 0xc57a3e, 0x6e3a14},
                       {0xffffff, 0xb9c2cc, 0x5e6670},
                       {0xfff3a0, 0xe9b526, 0x7a5404},
                       {0xe8fbff, 0x7fd4f0, 0x1f5f86}};
const uint32_t kRibbons[] = {0xc9302c, 0x2a66c9, 0x2f9e3f, 0x7a3cc0};

void badgeSymbol(cairo_t* cr, int kind, double cx, double cy, double s) {
    cairo_new_path(cr);
    switch (kind) {
        case 0:
            starPath(cr, cx, cy, s * 0.55, s * 0.23, 5);
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            suitPath(cr, kind - 1, cx, cy, s * 0.9);
            break;
        case 5:  // crown
            cairo_move_to(cr, cx - s * 0.45, cy + s * 0.3);
            cairo_line_to(cr, cx - s * 0.5, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.22, cy - s * 0.02);
            cairo_line_to(cr, cx, cy - s * 0.42);
            cairo_line_to(cr, cx + s * 0.22, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.5, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.45, cy + s * 0.3);
            cairo_close_path(cr);
            break;
        case 6:  // a chip
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            circle(cr, cx, cy, s * 0.45);
            circle(cr, cx, cy, s * 0.26);
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3;
                circle(cr, cx + s * 0.355 * std::cos(a), cy + s * 0.355 * std::sin(a), s * 0.06);
            }
            break;
        default:  // lightning
            cairo_move_to(cr, cx + s * 0.12, cy - s * 0.5);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.06);
            cairo_line_to(cr, cx - s * 0.02, cy + s * 0.06);
            cairo_line_to(cr, cx - s * 0.14, cy + s * 0.5);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.08);
            cairo_line_to(cr, cx + s * 0.02, cy - s * 0.08);
            cairo_close_path(cr);
            break;
    }
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

void badge(cairo_t* cr, double w, double h, const Args& args) {
    int n = args.empty() ? 1 : std::clamp(toInt(args[0], 1), 1, 31);
    bool locked = args.size() > 1 && args[1] == "locked";
    auto c = [&](Rgb rgb) { return locked ? lighter(greyed(rgb), 0.05) : rgb; };
    const Tier& tier = kTiers[std::min(3, (n - 1) / 8)];
    Rgb light = c(hex(tier.light)), mid = c(hex(tier.mid)), dark = c(hex(tier.dark));
    Rgb ribbon = c(hex(kRibbons[(n - 1) % 4]));
    const double cx = w / 2, cy = h * 0.58, r = w * 0.34;

    // Ribbon tails from the top edge to the medal.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * w * 0.08, cy);
        cairo_line_to(cr, cx + side * w * 0.36, h * 0.04);
        cairo_line_to(cr, cx + side * w * 0.14, h * 0.04);
        cairo_line_to(cr, cx - side * w * 0.08, cy - r * 0.4);
        cairo_close_path(cr);
        setVertical(cr, 0, cy, lighter(ribbon, 0.15), darker(ribbon, 0.3));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, darker(ribbon, 0.5));
        cairo_stroke(cr);
    }
    softShadow(
        cr, [&] { circle(cr, cx, cy, r); }, 0, 1.5, 2, 0.45);
    // Medal with a scalloped rim.
    cairo_new_path(cr);
    starPath(cr, cx, cy, r, r * 0.93, 24, 0);
    setVertical(cr, cy - r, cy + r, light, dark);
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.8);
    setRadial(cr, cx - r * 0.25, cy - r * 0.3, r * 0.05, r * 1.1, lighter(mid, 0.35),
              darker(mid, 0.25));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, dark);
    cairo_stroke(cr);
    // Symbol (eight kinds, so neighbours differ) and the number on a band below it.
    int kind = (n - 1) % 8;
    bool redSuit = kind >= 1 && kind <= 4 && suitIsRed(kind - 1);
    setColor(cr, lighter(light, 0.5), 0.7);  // embossed edge below the symbol
    badgeSymbol(cr, kind, cx, cy - r * 0.2 + 1, r * 0.74);
    setColor(cr, redSuit ? c(hex(0xc8102e)) : darker(dark, 0.2));
    badgeSymbol(cr, kind, cx, cy - r * 0.2, r * 0.74);
    roundedRect(cr, cx - r * 0.55, cy + r * 0.3, r * 1.1, r * 0.42, r * 0.12);
    setColor(cr, darker(dark, 0.2), 0.85);
    cairo_fill(cr);
    std::string num = std::to_string(n);
    setFont(cr, Face::SansBold, fitSize(cr, Face::SansBold, num, r * 0.9, r * 0.3, r * 0.4));
    textCentred(cr, num, cx, cy + r * 0.51, light);
    // Gloss.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.38);
    cairo_scale(cr, 1, 0.5);
    circle(cr, 0, 0, r * 0.62);
    cairo_restore(cr);
    setColor(cr, {1, 1, 1}, 0.28);
    cairo_fill(cr);
    if (locked) {  // a padlock over the grey medal
        double lx = cx + r * 0.62, ly = cy + r * 0.55, s = r * 0.38;
        cairo_new_path(cr);
        cairo_arc(cr, lx, ly - s * 0.35, s * 0.5, kPi, 2 * kPi);
        cairo_set_line_width(cr, s * 0.28);
        setColor(cr, hex(0x3a3a3a));
        cairo_stroke(cr);
        roundedRect(cr, lx - s * 0.8, ly - s * 0.35, s * 1.6, s * 1.2, s * 0.2);
        setVertical(cr, ly - s * 0.35, ly + s * 0.85, hex(0x8a8a8a), hex(0x3a3a3a));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, hex(0x1a1a1a));
        cairo_stroke(cr);
    }
}

// The small red disc that carries a count (gifts waiting, new items).
void notice(cairo_t* cr, double w, double h, const Args&) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1.5;
    softShadow(
        cr, [&] { circle(cr, cx, cy, r); }, 0, 1, 1, 0.4);
    circle(cr, cx, cy, r);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.84);
    setRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 0.1, r * 1.2, hex(0xff6a5a), hex(0xb01010));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.4);
    cairo_scale(cr, 1, 0.5);
    circle(cr, 0, 0, r * 0.6);
    cairo_restore(cr);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

}  // namespace assetgen::art
