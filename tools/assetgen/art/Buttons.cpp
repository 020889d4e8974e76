// Glossy buttons, round icon buttons and the sibling-app icons.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"
#include "SiblingApps.h"

namespace assetgen::art {
namespace {
using namespace draw;

// Selected stands for both a selected and a pressed picture.
enum class State { Normal, Selected, Disabled };

// A missing or unknown state word counts as Normal, so callers may leave the argument out.
State stateOf(const Args& args, size_t i) {
    if (args.size() <= i) return State::Normal;
    if (args[i] == "selected" || args[i] == "pressed") return State::Selected;
    if (args[i] == "disabled") return State::Disabled;
    return State::Normal;
}

// An unknown style falls back to the same value as "grey".
Rgb styleColor(const std::string& style) {
    static const struct {
        const char* name;
        uint32_t rgb;
    } kStyles[] = {{"green", 0x2f9e3f},  {"red", 0xc9302c},  {"blue", 0x2a66c9},
                   {"gold", 0xe3a51c},   {"grey", 0x7b838e}, {"orange", 0xef7a18},
                   {"purple", 0x7a3cc0}, {"teal", 0x179a96}};
    for (const auto& s : kStyles) {
        if (style == s.name) return hex(s.rgb);
    }
    return hex(0x7b838e);
}

// Colour of the body for a state: pressed is darker, disabled is grey.
Rgb stateColor(Rgb base, State st) {
    if (st == State::Selected) return darker(base, 0.18);
    if (st == State::Disabled) return lighter(greyed(base), 0.1);
    return base;
}

// A glossy rounded body filling x,y,w,h; returns nothing, leaves no path.
void glossyBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, State st) {
    // A pressed body sinks by 1.5 units and loses its shadow, which makes it look pushed in. The
    // button caption has to move by the same amount.
    double down = st == State::Selected ? 1.5 : 0;
    if (st != State::Selected) {
        softShadow(
            cr, [&] { roundedRect(cr, x, y, w, h, r); }, 0, 2, 2, 0.45);
    }
    y += down;
    Rgb c = stateColor(base, st);
    // The full shape in a dark tone goes down first; the body inset by 1.5 on each side then
    // leaves it visible as an outline.
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, darker(c, 0.55));
    cairo_fill(cr);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    // Pressed turns the gradient round, darker at the top and lighter at the bottom, so the light
    // seems to fall into a hollow.
    if (st == State::Selected) {
        setVertical(cr, y, y + h, darker(c, 0.1), lighter(c, 0.15));
    } else {
        setVertical(cr, y, y + h, lighter(c, 0.32), darker(c, 0.18));
    }
    cairo_fill(cr);
    // Gloss over the upper half.
    double gh = (h - 4) * 0.48;
    // The floor of 1 keeps the corner radius positive on small buttons, where r - 3 could reach
    // zero or less.
    roundedRect(cr, x + 3, y + 2.5, w - 6, gh, std::max(1.0, r - 3));
    double a = st == State::Disabled ? 0.2 : (st == State::Selected ? 0.18 : 0.42);
    // White at both ends; only the opacity changes, falling to 15% of its starting value at the
    // lower edge.
    setVertical(cr, y + 2.5, y + 2.5 + gh, {1, 1, 1}, {1, 1, 1}, a, a * 0.15);
    cairo_fill(cr);
}

// ---- icon symbols, drawn in a box of -1..1 -------------------------------------------

void strokeSym(cairo_t* cr, double width) {
    // Strokes and clears the current path. The width is in symbol units, so it grows with the
    // icon. Round caps and joins stay set on the context until the caller restores it.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Two tilted heads, two stems and a slanted beam. Each head is a unit circle squeezed to 0.3 by
// 0.21, then rotated, then moved; the transform is undone before the fill while the path remains.
// The stems stand at the right edge of the heads, so changing a head's position means moving its
// stem and the beam as well.
void note(cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i ? 0.42 : -0.48, i ? 0.38 : 0.52);
        cairo_rotate(cr, -0.45);
        cairo_scale(cr, 0.3, 0.21);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
    }
    cairo_fill(cr);
    cairo_move_to(cr, -0.23, 0.5);
    cairo_line_to(cr, -0.23, -0.55);
    cairo_move_to(cr, 0.67, 0.36);
    cairo_line_to(cr, 0.67, -0.72);
    strokeSym(cr, 0.13);
    cairo_move_to(cr, -0.29, -0.5);
    cairo_line_to(cr, 0.73, -0.68);
    cairo_line_to(cr, 0.73, -0.9);
    cairo_line_to(cr, -0.29, -0.72);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Draws two angle marks side by side; dir is 1 for right and -1 for the mirror image. With dir 1
// the x values are -0.25 and 0.25, which puts the tips at 0 and 0.5.
void chevron(cairo_t* cr, double dir) {
    for (int i = 0; i < 2; ++i) {
        double x = (i ? 0.35 : -0.15) * dir - 0.1 * dir;
        cairo_move_to(cr, x - 0.3 * dir, -0.55);
        cairo_line_to(cr, x + 0.25 * dir, 0);
        cairo_line_to(cr, x - 0.3 * dir, 0.55);
    }
    strokeSym(cr, 0.24);
}

// The shaft stops at 0.45, inside the head that spans 0.15 to 0.75, so its round cap is hidden
// under the triangle. A dir of -1 mirrors every x.
void arrow(cairo_t* cr, double dir) {
    cairo_move_to(cr, -0.6 * dir, 0);
    cairo_line_to(cr, 0.45 * dir, 0);
    strokeSym(cr, 0.26);
    cairo_move_to(cr, 0.75 * dir, 0);
    cairo_line_to(cr, 0.15 * dir, -0.55);
    cairo_line_to(cr, 0.15 * dir, 0.55);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Fits the text into 1.5 by 1.5 of the 2 by 2 symbol box and fills it as a path, so it takes the
// current source colour as the drawn symbols do.
void glyph(cairo_t* cr, const std::string& t, Face face) {
    setFont(cr, face, fitSize(cr, face, t, 1.5, 1.5, 1.6));
    cairo_new_path(cr);
    textPathCentred(cr, t, 0, 0);
    cairo_fill(cr);
}

// Draws the symbol of a named icon in the current source colour; false if it has none.
bool symbol(cairo_t* cr, const std::string& name) {
    // Begins with an empty path, and the final branch paints nothing, so on false the caller can
    // draw a letter in its place. Several branches change the fill rule, caps or joins, so the
    // call belongs inside a save and restore pair.
    cairo_new_path(cr);
    if (name == "back") {
        cairo_move_to(cr, -0.3, -0.42);
        cairo_line_to(cr, 0.1, -0.42);
        // The arc of radius 0.54 around y 0.12 starts at -0.42 and ends at 0.66, the heights of
        // the two straight lines it joins.
        cairo_arc(cr, 0.1, 0.12, 0.54, -kPi / 2, kPi / 2);
        cairo_line_to(cr, -0.45, 0.66);
        strokeSym(cr, 0.24);
        cairo_move_to(cr, -0.8, -0.42);
        cairo_line_to(cr, -0.25, -0.85);
        cairo_line_to(cr, -0.25, 0.01);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "music_on" || name == "music") {
        note(cr);
    } else if (name == "music_off") {
        note(cr);
        cairo_move_to(cr, -0.75, -0.75);
        cairo_line_to(cr, 0.75, 0.75);
        // The path is not part of the saved state, so the slash added above is still there to
        // stroke, while the restore brings back the symbol's own colour.
        cairo_save(cr);
        setColor(cr, hex(0xe02020));
        strokeSym(cr, 0.2);
        cairo_restore(cr);
    } else if (name == "close") {
        cairo_move_to(cr, -0.52, -0.52);
        cairo_line_to(cr, 0.52, 0.52);
        cairo_move_to(cr, 0.52, -0.52);
        cairo_line_to(cr, -0.52, 0.52);
        strokeSym(cr, 0.3);
    } else if (name == "hint") {
        circle(cr, 0, -0.22, 0.52);
        cairo_fill(cr);
        cairo_move_to(cr, -0.3, 0.15);
        cairo_line_to(cr, -0.22, 0.42);
        cairo_line_to(cr, 0.22, 0.42);
        cairo_line_to(cr, 0.3, 0.15);
        cairo_close_path(cr);
        cairo_fill(cr);
        roundedRect(cr, -0.24, 0.5, 0.48, 0.14, 0.05);
        roundedRect(cr, -0.2, 0.7, 0.4, 0.14, 0.05);
        cairo_fill(cr);
    } else if (name == "store" || name == "shop") {
        cairo_move_to(cr, -0.9, -0.6);
        cairo_line_to(cr, -0.62, -0.6);
        cairo_line_to(cr, -0.38, 0.32);
        cairo_line_to(cr, 0.6, 0.32);
        strokeSym(cr, 0.16);
        cairo_move_to(cr, -0.55, -0.4);
        cairo_line_to(cr, 0.85, -0.4);
        cairo_line_to(cr, 0.65, 0.16);
        cairo_line_to(cr, -0.4, 0.16);
        cairo_close_path(cr);
        cairo_fill(cr);
        circle(cr, -0.28, 0.62, 0.15);
        circle(cr, 0.5, 0.62, 0.15);
        cairo_fill(cr);
    } else if (name == "help") {
        glyph(cr, "?", Face::SansBold);
    } else if (name == "info") {
        glyph(cr, "i", Face::SerifBold);
    } else if (name == "facebook") {
        glyph(cr, "f", Face::SansBold);
    } else if (name == "stats") {
        const double hs[] = {0.55, 1.05, 1.45};
        // Bars stand on y 0.7 and grow upwards, so the top is 0.7 minus the height: the tallest
        // reaches -0.75.
        for (int i = 0; i < 3; ++i) cairo_rectangle(cr, -0.72 + i * 0.52, 0.7 - hs[i], 0.36, hs[i]);
        cairo_fill(cr);
        cairo_move_to(cr, -0.85, 0.82);
        cairo_line_to(cr, 0.85, 0.82);
        strokeSym(cr, 0.1);
    } else if (name == "settings") {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // Sixteen arcs of pi / 8 each make a full turn, alternating between radius 0.82 and 0.6,
        // which gives eight teeth. Cairo joins each arc to the end of the one before with a
        // straight line, and these lines form the sides of the teeth. The even-odd rule opens the
        // hole in the hub.
        for (int i = 0; i < 16; ++i) {
            double a0 = i * kPi / 8, r = (i % 2 == 0) ? 0.82 : 0.6;
            cairo_arc(cr, 0, 0, r, a0 - kPi / 16, a0 + kPi / 16);
        }
        cairo_close_path(cr);
        circle(cr, 0, 0, 0.26);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else if (name == "play") {
        cairo_move_to(cr, -0.38, -0.65);
        cairo_line_to(cr, 0.68, 0);
        cairo_line_to(cr, -0.38, 0.65);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 0.14);
        // Keeps the triangle for a stroke in the same colour, whose round joins soften the corners
        // and widen the shape by 0.07.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    } else if (name == "home") {
        cairo_move_to(cr, -0.85, 0.0);
        cairo_line_to(cr, 0, -0.78);
        cairo_line_to(cr, 0.85, 0.0);
        strokeSym(cr, 0.2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, -0.55, -0.1);
        cairo_line_to(cr, 0, -0.58);
        cairo_line_to(cr, 0.55, -0.1);
        cairo_line_to(cr, 0.55, 0.75);
        cairo_line_to(cr, -0.55, 0.75);
        cairo_close_path(cr);
        // Lies within the house outline, so the even-odd fill leaves it open as the door.
        cairo_rectangle(cr, -0.16, 0.25, 0.32, 0.5);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else if (name == "next") {
        chevron(cr, 1);
    } else if (name == "prev") {
        chevron(cr, -1);
    } else if (name == "arrow_right") {
        arrow(cr, 1);
    } else if (name == "arrow_left") {
        arrow(cr, -1);
    } else if (name == "achievements" || name == "trophy") {
        cairo_move_to(cr, -0.5, -0.75);
        cairo_line_to(cr, 0.5, -0.75);
        cairo_curve_to(cr, 0.5, -0.05, 0.25, 0.15, 0, 0.18);
        cairo_curve_to(cr, -0.25, 0.15, -0.5, -0.05, -0.5, -0.75);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_arc(cr, -0.5, -0.4, 0.25, kPi / 2, 3 * kPi / 2);
        // Without a new sub-path cairo would draw a line across the cup from one handle to the
        // other. The second arc runs the negative way so that it bulges to the right.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0.5, -0.4, 0.25, kPi / 2, -kPi / 2);
        strokeSym(cr, 0.12);
        cairo_rectangle(cr, -0.1, 0.15, 0.2, 0.35);
        roundedRect(cr, -0.42, 0.48, 0.84, 0.24, 0.06);
        cairo_fill(cr);
    } else if (name == "more") {
        for (int i = -1; i <= 1; ++i) circle(cr, i * 0.52, 0, 0.18);
        cairo_fill(cr);
    } else if (name == "rate") {
        starPath(cr, 0, 0.06, 0.88, 0.38, 5);
        cairo_fill(cr);
    } else if (name == "share") {
        cairo_move_to(cr, 0.45, -0.5);
        cairo_line_to(cr, -0.45, 0);
        cairo_line_to(cr, 0.45, 0.5);
        strokeSym(cr, 0.14);
        // The discs are painted after the lines and cover their ends and the bend.
        circle(cr, 0.45, -0.5, 0.24);
        circle(cr, -0.45, 0, 0.24);
        circle(cr, 0.45, 0.5, 0.24);
        cairo_fill(cr);
    } else if (name == "check") {
        cairo_move_to(cr, -0.6, 0.0);
        cairo_line_to(cr, -0.15, 0.45);
        cairo_line_to(cr, 0.65, -0.5);
        strokeSym(cr, 0.3);
    } else if (name == "lock") {
        cairo_arc(cr, 0, -0.25, 0.38, kPi, 2 * kPi);
        // The arc ends on the right, so that leg continues from it while the left leg is a stroke
        // of its own. Both reach y 0, just below the top of the body at -0.05, so no gap shows.
        cairo_line_to(cr, 0.38, 0);
        cairo_move_to(cr, -0.38, 0);
        cairo_line_to(cr, -0.38, -0.25);
        strokeSym(cr, 0.16);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        roundedRect(cr, -0.6, -0.05, 1.2, 0.85, 0.12);
        circle(cr, 0, 0.3, 0.12);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else {
        return false;
    }
    return true;
}

// Gives the base colour before the state is applied. Names that are not listed, such as "back",
// "help" or "home", and unknown ones get blue.
Rgb iconColor(const std::string& name) {
    static const struct {
        const char* name;
        uint32_t rgb;
    } kColors[] = {{"close", 0xc9302c},    {"play", 0x2f9e3f},         {"check", 0x2f9e3f},
                   {"store", 0x2f9e3f},    {"shop", 0x2f9e3f},         {"hint", 0xef9a18},
                   {"rate", 0xef9a18},     {"achievements", 0xd49a14}, {"trophy", 0xd49a14},
                   {"music_on", 0x7a3cc0}, {"music_off", 0x7a3cc0},    {"music", 0x7a3cc0},
                   {"more", 0x7a3cc0},     {"stats", 0x179a96},        {"share", 0x179a96},
                   {"settings", 0x6b7480}, {"lock", 0x6b7480},         {"facebook", 0x3b5998}};
    for (const auto& c : kColors) {
        if (name == c.name) return hex(c.rgb);
    }
    return hex(0x2a66c9);
}

}  // namespace

// The arguments are style, state and then the caption. Without a style the button is grey, and
// without a caption only the body is drawn.
void button(cairo_t* cr, double w, double h, const Args& args) {
    Rgb base = styleColor(args.empty() ? "grey" : args[0]);
    State st = stateOf(args, 1);
    std::string text = freeText(args, 2);
    const double m = 3;
    // The margin is 3 on each side, with 2 more below for the shadow. A height of 60 gives a body
    // of 52 and a radius of min(16.64, 14) = 14.
    double bh = h - 2 * m - 2, r = std::min(bh * 0.32, 14.0);
    glossyBody(cr, m, m, w - 2 * m, bh, r, base, st);
    if (text.empty()) return;
    double down = st == State::Selected ? 1.5 : 0;
    // The width left for text shrinks with the body height to stay clear of the round ends: a
    // 180x60 button leaves 180 - 6 - 31.2 = 142.8.
    double size = fitSize(cr, Face::SansBold, text, w - 2 * m - bh * 0.6, bh * 0.46, bh * 0.42);
    setFont(cr, Face::SansBold, size);
    double cy = m + bh / 2 + down;
    Rgb ink = st == State::Disabled ? hex(0xe6e6e6) : hex(0xffffff);
    Rgb outline = darker(stateColor(base, st), 0.6);
    // The soft dark copy sits 1.2 lower and must come first, so that the outlined caption covers
    // it.
    textCentred(cr, text, w / 2, cy + 1.2, {0, 0, 0}, 0.35, size * 0.14, {0, 0, 0});
    textCentred(cr, text, w / 2, cy, ink, 1.0, size * 0.12, outline);
}

// Layers go from back to front: shadow, rim, coloured disc, symbol, gloss. An empty name still
// gives a full icon, with a question mark on it.
void icon(cairo_t* cr, double w, double h, const Args& args) {
    std::string name = args.empty() ? "" : args[0];
    State st = stateOf(args, 1);
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
    double down = st == State::Selected ? 1.2 : 0;
    if (st != State::Selected) {
        softShadow(
            cr, [&] { circle(cr, cx, cy, r); }, 0, 1.5, 2, 0.5);
    }
    cairo_save(cr);
    // Shifts the whole icon down when pressed, so the later steps need not know about it. The
    // shadow is left out in that state.
    cairo_translate(cr, 0, down);
    // Metal rim.
    circle(cr, cx, cy, r);
    if (st == State::Disabled) {
        setVertical(cr, cy - r, cy + r, hex(0xcfcfcf), hex(0x7a7a7a));
    } else {
        setGold(cr, cy - r, cy + r);
    }
    cairo_fill(cr);
    Rgb c = stateColor(iconColor(name), st);
    // The disc leaves 16% of the radius as rim. In a 64x64 box r is 29, ri about 24.4 and the
    // symbol scale below about 14.1.
    double ri = r * 0.84;
    circle(cr, cx, cy, ri);
    setRadial(cr, cx, cy - ri * 0.5, ri * 0.1, ri * 1.4, lighter(c, 0.3), darker(c, 0.3));
    cairo_fill_preserve(cr);
    setColor(cr, darker(c, 0.55));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Symbol with a dark drop.
    double s = ri * 0.58;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        // Moved before scaling, so the drop of 1.4 is in picture units; after the scale it would
        // be about 14 times larger. Each pass has its own save and restore, so neither the scale
        // nor the line settings reach the next one.
        cairo_translate(cr, cx, cy + (pass == 0 ? 1.4 : 0));
        cairo_scale(cr, s, s);
        if (pass == 0) {
            setColor(cr, darker(c, 0.7), 0.6);
        } else {
            setColor(cr, st == State::Disabled ? hex(0xdddddd) : hex(0xffffff));
        }
        // A name without a symbol shows its first letter in upper case.
        if (!symbol(cr, name)) {
            std::string letter =
                name.empty() ? "?" : std::string(1, static_cast<char>(std::toupper(name[0])));
            glyph(cr, letter, Face::SansBold);
        }
        cairo_restore(cr);
    }
    // Gloss.
    cairo_save(cr);
    // The squeezed circle spans from about 0.85 ri above the centre to just past it, which matches
    // the gradient that fades out at cy.
    cairo_translate(cr, cx, cy - ri * 0.42);
    cairo_scale(cr, 1, 0.55);
    circle(cr, 0, 0, ri * 0.78);
    cairo_restore(cr);
    double a = st == State::Normal ? 0.38 : 0.18;
    setVertical(cr, cy - ri, cy, {1, 1, 1}, {1, 1, 1}, a, 0.03);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The button picture of sibling app N (1-based, in the order of the sibling list): the
// picture is drawn from the same list entry that the button opens, with the app's game (the
// last word of its name) as the caption, large enough to read at the 0.4 scale of the table.
void promo(cairo_t* cr, double w, double h, const Args& args) {
    // Looks are dealt out in turn by index modulo four, so a fifth app would look like the first.
    static const struct {
        uint32_t color;
        int suit;
    } kLooks[] = {{0x2a66c9, 1}, {0x2f9e3f, 3}, {0xc9302c, 0}, {0x7a3cc0, 2}};
    // Holds the 1-based number to the list and then makes it an index: a missing argument or 0
    // gives entry 0, a number too large gives the last entry. The list must not be empty.
    int i = std::clamp(args.empty() ? 1 : toInt(args[0], 1), 1, kSiblingAppCount) - 1;
    std::string caption = kSiblingApps[i].name;
    // When the name has no space, rfind returns npos, and npos + 1 wraps round to 0, so the whole
    // name is kept.
    caption = caption.substr(caption.rfind(' ') + 1);
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char may hold.
    for (char& ch : caption) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const auto& look = kLooks[i % 4];
    Rgb c = hex(look.color);
    const double m = w * 0.04, r = w * 0.2;
    softShadow(
        cr, [&] { roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r); }, 0, 2, 3, 0.45);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    setVertical(cr, m, h - m, lighter(c, 0.3), darker(c, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    // A faint suit in the upper right, painted before the initial so that the letter stays on top.
    suitPath(cr, look.suit, w * 0.72, h * 0.28, w * 0.3);
    setColor(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
    setFont(cr, Face::SerifBold, h * 0.38);
    // Taking a substring at 0 is valid even for an empty caption, which just draws no letter.
    textCentred(cr, caption.substr(0, 1), w / 2, h * 0.33, hex(0xffffff), 1.0, 3, darker(c, 0.6));
    // A dark band under the caption keeps the letters clear of the gradient.
    roundedRect(cr, m * 2, h * 0.58, w - 4 * m, h * 0.32, h * 0.07);
    setColor(cr, darker(c, 0.55), 0.85);
    cairo_fill(cr);
    setFont(cr, Face::SansCond, fitSize(cr, Face::SansCond, caption, w * 0.84, h * 0.22, h * 0.3));
    // The band covers 0.58h to 0.90h, so 0.74h is its middle; move both together.
    textCentred(cr, caption, w / 2, h * 0.74, hex(0xffe9a0));
    // The gloss goes on last, inset by 3 so that the edge of the body stays visible around it.
    roundedRect(cr, m + 3, m + 3, w - 2 * m - 6, (h - 2 * m) * 0.45, r - 3);
    setVertical(cr, m, h / 2, {1, 1, 1}, {1, 1, 1}, 0.3, 0.02);
    cairo_fill(cr);
}

}  // namespace assetgen::art
