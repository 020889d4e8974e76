// Table cloths of the seven casinos and the training desk, and the table's cash box.
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

int casinoOf(const Args& args) {
    // Only a missing argument or the word "training" selects the desk. A number outside 1 to 7
    // falls back to casino 1, so "0" gives 1 and not the desk.
    if (args.empty() || args[0] == "training") return 0;
    int n = toInt(args[0], 1);
    return (n >= 1 && n <= 7) ? n : 1;
}

void cloth(cairo_t* cr, double w, double h, Rgb felt) {
    cairo_rectangle(cr, 0, 0, w, h);
    setRadial(cr, w / 2, h * 0.55, 20, w * 0.72, lighter(felt, 0.14), darker(felt, 0.5));
    cairo_fill(cr);
    // Painting ignores the rectangle filled above and covers the whole current clip, so the grain
    // reaches as far as the caller's clip allows.
    cairo_set_source(cr, grainPattern());
    cairo_paint_with_alpha(cr, 0.45);
}

// The padded rail along the dealer's edge, with a wooden lip and its shadow on the cloth.
// `plainFrom` to `plainTo`: a stretch of the pad without tufting buttons, where a line of
// text goes.
void rail(cairo_t* cr, double w, bool dark, Rgb trim, double plainFrom, double plainTo) {
    const double padH = 34, woodH = 9;
    cairo_rectangle(cr, 0, padH + woodH, w, 16);
    setVertical(cr, padH + woodH, padH + woodH + 16, {0, 0, 0}, {0, 0, 0}, 0.45, 0.0);
    cairo_fill(cr);
    // A padded leather roll: dark at the back, a soft highlight, dark again at the front.
    Rgb leather = dark ? hex(0x1c1c20) : hex(0x3b1c0e);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, padH);
    const struct {
        double at;
        Rgb c;
    } stops[] = {{0, darker(leather, 0.6)},
                 {0.45, lighter(leather, 0.28)},
                 {0.6, lighter(leather, 0.12)},
                 {1, darker(leather, 0.45)}};
    for (const auto& st : stops) cairo_pattern_add_color_stop_rgb(p, st.at, st.c.r, st.c.g, st.c.b);
    cairo_rectangle(cr, 0, 0, w, padH);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Tufting buttons along the pad.
    for (double x = 40; x < w; x += 80) {
        if (x > plainFrom && x < plainTo) continue;
        circle(cr, x, padH * 0.5, 2.2);
        setColor(cr, {0, 0, 0}, 0.55);
        cairo_fill(cr);
        circle(cr, x - 0.6, padH * 0.5 - 0.8, 1.0);
        setColor(cr, {1, 1, 1}, 0.18);
        cairo_fill(cr);
    }
    // Stitching.
    double dash[] = {5, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1);
    setColor(cr, lighter(leather, 0.45), 0.55);
    cairo_move_to(cr, 0, padH - 5);
    cairo_line_to(cr, w, padH - 5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Wooden lip with a metal trim line.
    cairo_rectangle(cr, 0, padH, w, woodH);
    setVertical(cr, padH, padH + woodH, hex(0xb47a3c), hex(0x6a3d16));
    cairo_fill(cr);
    Lcg rnd(5);
    cairo_set_line_width(cr, 0.7);
    for (int i = 0; i < 6; ++i) {  // grain streaks along the lip
        double y = padH + 1.2 + i * 1.3, phase = rnd.unit() * 6, amp = 0.3 + rnd.unit() * 0.5;
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 10)
            cairo_line_to(cr, x, y + amp * std::sin(phase + x * 0.013));
        setColor(cr, hex(0x3a1a06), 0.2 + rnd.unit() * 0.25);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, padH, w, 1.5);
    setColor(cr, trim, 0.9);
    cairo_fill(cr);
}

// Prints one line of text on a circle whose centre is fixed at x = 400, the middle of a cloth 800
// wide. arcLine and the suits in felt use the same 400, so the three have to change together.
void arcText(cairo_t* cr, const std::string& t, Face face, double size, double cy, double r,
             double spacing, Rgb ink, double alpha) {
    setFont(cr, face, size);
    cairo_new_path(cr);
    textOnArc(cr, t, 400, cy, r, spacing);
    setColor(cr, ink, alpha);
    cairo_fill(cr);
}

void arcLine(cairo_t* cr, double cy, double r, double halfAngle, double width, Rgb ink,
             double alpha) {
    cairo_new_path(cr);
    // Cairo angles grow from the x axis toward positive y, which points down, so pi / 2 is the
    // lowest point of the circle and the arc spreads evenly to both sides of it.
    cairo_arc(cr, 400, cy, r, kPi / 2 - halfAngle, kPi / 2 + halfAngle);
    cairo_set_line_width(cr, width);
    setColor(cr, ink, alpha);
    cairo_stroke(cr);
}

}  // namespace

// Gives the plain cloth with its grain, without rail, printing or bet circle. The casino number
// goes straight to casinoTheme, without the range check that casinoOf makes.
void tableCloth(cairo_t* cr, double w, double h, int casino) {
    cloth(cr, w, h, casinoTheme(casino).felt);
}

void felt(cairo_t* cr, double w, double h, const Args& args) {
    int n = casinoOf(args);
    const CasinoTheme& t = casinoTheme(n);
    Rgb ink = t.print;
    cloth(cr, w, h, t.felt);
    // The training table's goal line lies on the rail's left half (around x 280).
    const bool training = n == 0;
    rail(cr, w, n == 7, n == 7 ? hex(0xd4af37) : hex(0xe0b860), training ? 60 : 0,
         training ? 500 : 0);

    // Printing, on arcs around the dealer's seat above the table.
    const double cy = -270;
    arcText(cr, "BLACKJACK PAYS 3 TO 2", Face::SerifBold, 27, cy, 462, 2.5, ink, 0.85);
    arcText(cr, "DEALER MUST STAND ON 17 AND DRAW TO 16", Face::SansBold, 13.5, cy, 494, 1.2, ink,
            0.7);
    const double half = 0.36;
    arcLine(cr, cy, 510, half, 1.5, ink, 0.6);
    arcLine(cr, cy, 540, half * 0.95, 1.5, ink, 0.6);
    arcText(cr, "INSURANCE PAYS 2 TO 1", Face::SansBold, 15, cy, 525, 2.0, ink, 0.75);
    // Suits closing both ends of the insurance band.
    setFont(cr, Face::SansBold, 15);
    double textHalf = (measure(cr, "INSURANCE PAYS 2 TO 1").advance + 2.0 * 20) / 2 / 525;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            double phi = side * (textHalf + 0.03 + i * 0.032);
            cairo_new_path(cr);
            suitPath(cr, side < 0 ? 1 - i : 2 + i, 400 + 525 * std::sin(phi),
                     cy + 525 * std::cos(phi), 12);
            setColor(cr, ink, 0.6);
            cairo_fill(cr);
        }
    }

    // The house name, lightly printed in the middle of the table.
    std::string name = n == 0 ? "TRAINING" : t.name;
    Face face = n == 0 ? Face::SansBold : Face::SerifItalic;
    setFont(cr, face, n == 0 ? 46 : 44);
    textCentred(cr, name, w / 2, 336, ink, n == 7 ? 0.3 : 0.22);
    if (n == 0) {
        setFont(cr, Face::SansBold, 13);
        textCentred(cr, "LEARN THE BASIC STRATEGY", w / 2, 368, ink, 0.3);
    }

    // The bet circle, to the right of the middle: a split hand's bet lies aside on its left.
    const double bx = 540, by = 425;
    cairo_new_path(cr);
    circle(cr, bx, by, 42);
    setColor(cr, {0, 0, 0}, 0.12);
    cairo_fill(cr);
    circle(cr, bx, by, 42);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, ink, 0.7);
    cairo_stroke(cr);
    circle(cr, bx, by, 36);
    cairo_set_line_width(cr, 1);
    setColor(cr, ink, 0.45);
    cairo_stroke(cr);
    setFont(cr, Face::SansBold, 10);
    textCentred(cr, "BET", bx, by, ink, 0.35);
}

void moneybox(cairo_t* cr, double w, double h, const Args& args) {
    const CasinoTheme& t = casinoTheme(casinoOf(args));
    const double r = h * 0.3;
    softShadow(
        cr, [&] { roundedRect(cr, 3, 3, w - 6, h - 6, r); }, 0, 1.5, 2, 0.5);
    roundedRect(cr, 2, 2, w - 4, h - 4, r);
    setGold(cr, 2, h - 2);
    cairo_fill(cr);
    // Inset 4.5 against 2 for the gold plate, which leaves a gold rim 2.5 px wide. The radius
    // shrinks by 2 so that the corners run roughly parallel.
    roundedRect(cr, 4.5, 4.5, w - 9, h - 9, r - 2);
    setVertical(cr, 4.5, h - 4.5, darker(t.felt, 0.75), darker(t.felt, 0.45));
    cairo_fill_preserve(cr);
    setColor(cr, {0, 0, 0}, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Gloss on the upper half.
    roundedRect(cr, 7, 6, w - 14, (h - 12) * 0.45, r - 3);
    setVertical(cr, 6, 6 + (h - 12) * 0.45, {1, 1, 1}, {1, 1, 1}, 0.16, 0.02);
    cairo_fill(cr);
    // A chip at the left marks it as the cash.
    double cr0 = (h - 12) / 2;
    // The chip is a square of side h - 12, centred in height: with h = 40 it is 28 px wide and
    // runs from y = 6 to 34.
    drawNested(cr, 7, h / 2 - cr0, cr0 * 2, cr0 * 2, "chip:100");
}

}  // namespace assetgen::art
