// Text pictures: large stylised words, plain text, prompt bubbles and generic labels.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

// Draws words and labels with cairo, turning an art's argument list into a picture. Some kinds
// pair a size function, which measures the text before a drawing context exists, with a draw
// function that receives the final width and height. The draw functions fit the font again to the
// box they are given, so a box of another size still works. The two sides must read the same
// arguments from the same positions, or the measured box won't suit the text drawn in it.
constexpr double kWordSize = 64;
constexpr double kCueSize = 20;

// Measures text on a scratch surface; the art functions have no context yet when sized.
Extents measureWith(Face face, double size, const std::string& t) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    setFont(cr, face, size);
    Extents e = measure(cr, t);
    // The context and the surface each hold their own reference, so both must be released; the
    // result is a plain return value that outlives them.
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return e;
}

struct WordStyle {
    const char* name;
    uint32_t top, mid, bottom, outline;
};

const WordStyle kWordStyles[] = {
    {"gold", 0xfff6b8, 0xf5c431, 0xb8700c, 0x4a2a04},
    {"red", 0xffb0a0, 0xe4322a, 0x8a0e0e, 0x3a0404},
    {"green", 0xd0ffb8, 0x43c24c, 0x146a22, 0x06300c},
    {"white", 0xffffff, 0xe6ebf2, 0xa6b2c2, 0x1c2430},
    {"blue", 0xc6e8ff, 0x3a8ae8, 0x123f8c, 0x061a40},
};

// An unknown or empty name falls back to the first row, gold, so the order of the table matters.
// The reference points into the static table and stays valid.
const WordStyle& wordStyle(const std::string& name) {
    for (const WordStyle& s : kWordStyles) {
        if (name == s.name) return s;
    }
    return kWordStyles[0];
}

bool parseHex(const std::string& s, Rgb& out) {
    std::string h = s[0] == '#' ? s.substr(1) : s;
    // Exactly six digits are accepted after an optional '#', so the value fits in 24 bits and
    // cannot overflow. On failure `out` is left untouched, which namedColor relies on for its
    // default.
    if (h.size() != 6) return false;
    uint32_t v = 0;
    for (char c : h) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        // Each digit shifts the earlier ones up four bits: "1c" gives 1, then 1 * 16 + 12 = 28.
        v = v * 16 + static_cast<uint32_t>(d);
    }
    out = hex(v);
    return true;
}

Rgb namedColor(const std::string& name) {
    static const struct {
        const char* name;
        uint32_t rgb;
    } kNames[] = {{"white", 0xffffff},  {"black", 0x000000}, {"gold", 0xf5c431},
                  {"yellow", 0xffe34a}, {"red", 0xe4322a},   {"green", 0x43c24c},
                  {"blue", 0x3a8ae8},   {"grey", 0xa0a8b0},  {"gray", 0xa0a8b0},
                  {"orange", 0xf08a24}, {"cream", 0xfbf0d0}, {"brown", 0x6a3d16}};
    for (const auto& n : kNames) {
        if (name == n.name) return hex(n.rgb);
    }
    // White stands unless the name parses as a hex colour, so a misspelt name draws in white
    // rather than failing.
    Rgb c{1, 1, 1};
    if (!name.empty()) parseHex(name, c);
    return c;
}

// Shared by textSize and text so that both start from the same size. A missing argument gives 20,
// and others are held to 6..200: "3" becomes 6 and "500" becomes 200.
double textSizeArg(const Args& args) {
    int s = args.empty() ? 20 : toInt(args[0], 20);
    return std::clamp(s, 6, 200);
}

}  // namespace

bool wordSize(const Args& args, int& w, int& h) {
    std::string t = freeText(args, 1);
    // Empty text is measured as one space, so the picture still gets a valid size although word
    // draws nothing into it.
    Extents e = measureWith(Face::SansBold, kWordSize, t.empty() ? " " : t);
    w = static_cast<int>(std::ceil(e.width + kWordSize * 0.5));
    // The height depends on the font size alone: 64 * 1.15 = 73.6, rounded up to 74 for every
    // word.
    h = static_cast<int>(std::ceil(kWordSize * 1.15));
    return true;
}

void word(cairo_t* cr, double w, double h, const Args& args) {
    const WordStyle& st = wordStyle(args.empty() ? "" : args[0]);
    std::string t = freeText(args, 1);
    if (t.empty()) return;
    double size = fitSize(cr, Face::SansBold, t, w * 0.86, h * 0.62, h);
    setFont(cr, Face::SansBold, size);
    const double cx = w / 2, cy = h / 2;
    // The gradient spans the height of a capital H rather than of this text, so words with
    // descenders shade like those without.
    Extents cap = measure(cr, "H");
    double top = cy - cap.height / 2, bottom = cy + cap.height / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drop shadow, outline, gradient face, then a bright edge on the top.
    cairo_new_path(cr);
    // The shadow is painted first and slightly lower; its stroke is wider than the outline's (0.2
    // against 0.16 of the size), so it shows around the edge.
    textPathCentred(cr, t, cx, cy + size * 0.06);
    setColor(cr, {0, 0, 0}, 0.45);
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    textPathCentred(cr, t, cx, cy);
    setColor(cr, hex(st.outline));
    // Half of the stroke falls inside the letters and is covered by the gradient fill below,
    // leaving a visible rim of 0.08 of the size.
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    Rgb a = hex(st.top), m = hex(st.mid), b = hex(st.bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so ours can go before the path is
    // stroked.
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, size * 0.03);
    setColor(cr, lighter(hex(st.top), 0.5), 0.6);
    cairo_stroke(cr);
    // Gloss across the upper half of the letters.
    cairo_save(cr);
    // The clip ends 45% of the way down the capitals: with top 20, bottom 60 and size 50 it runs
    // from 15 to 38. The restore below lifts it again.
    cairo_rectangle(cr, 0, top - size * 0.1, w, (bottom - top) * 0.45 + size * 0.1);
    cairo_clip(cr);
    cairo_new_path(cr);
    textPathCentred(cr, t, cx, cy);
    setColor(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

// An instruction rather than a button: a large word with, under it, how to do it
// ("instruction:green:HIT:TAP_THE_TABLE").
void instruction(cairo_t* cr, double w, double h, const Args& args) {
    const std::string style = args.empty() ? "" : args[0];
    const std::string what = args.size() > 1 ? args[1] : "";
    const std::string how = freeText(args, 2);
    // The word takes the top 64% of the height; the pill is centred at 80% and is 30% tall, so at
    // h = 100 it spans 65 to 95 and clears the word's box.
    drawNested(cr, 0, 0, w, h * 0.64, "word:" + style + ":" + what);
    if (how.empty()) return;
    setFont(cr, Face::SansBold, fitSize(cr, Face::SansBold, how, w * 0.84, h * 0.2, h * 0.24));
    Extents e = measure(cr, how);
    // Adding the pill's height to the text width leaves one corner radius free at each end, up to
    // the limit of w - 4.
    const double ph = h * 0.3, pw = std::min(w - 4, e.width + ph), cy = h * 0.8;
    roundedRect(cr, (w - pw) / 2, cy - ph / 2, pw, ph, ph / 2);
    setColor(cr, {0, 0, 0}, 0.6);
    cairo_fill(cr);
    textCentred(cr, how, w / 2, cy, hex(0xfbf0d0));
}

bool textSize(const Args& args, int& w, int& h) {
    double size = textSizeArg(args);
    std::string t = freeText(args, 2);
    Extents e = measureWith(Face::SansBold, size, t.empty() ? " " : t);
    // Uses the advance, not the inked width, because text centres by the advance too.
    w = static_cast<int>(std::ceil(e.advance + size * 0.3 + 2));
    h = static_cast<int>(std::ceil(size * 1.35));
    return true;
}

void text(cairo_t* cr, double w, double h, const Args& args) {
    double size = textSizeArg(args);
    Rgb c = namedColor(args.size() > 1 ? args[1] : "white");
    std::string t = freeText(args, 2);
    if (t.empty()) return;
    setFont(cr, Face::SansBold, std::min(size, fitSize(cr, Face::SansBold, t, w - 2, h, size)));
    // Centred on the font's line box so that words of a row share a baseline.
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    Extents e = measure(cr, t);
    // Puts the middle of the line box at h / 2: with h = 40, ascent 18 and descent 6 the baseline
    // is 26 and the box runs from 8 to 32.
    double x = (w - e.advance) / 2, base = h / 2 + (fe.ascent - fe.descent) / 2;
    cairo_move_to(cr, x + 1, base + 1.2);
    cairo_text_path(cr, t.c_str());
    setColor(cr, {0, 0, 0}, 0.5);
    cairo_fill(cr);
    // The fill above cleared the path, so the text is laid out again for the coloured copy over
    // its shadow.
    cairo_move_to(cr, x, base);
    cairo_text_path(cr, t.c_str());
    setColor(cr, c);
    cairo_fill(cr);
}

bool cueSize(const Args& args, int& w, int& h) {
    std::string t = freeText(args, 0);
    Extents e = measureWith(Face::SansBold, kCueSize, t.empty() ? " " : t);
    w = static_cast<int>(std::ceil(e.width + 52));
    h = 54;
    return true;
}

namespace {

// A speech bubble with a gold rim and its text centred in all but the right `room` pixels,
// which stay free for a figure the game writes there.
void bubbleWithText(cairo_t* cr, double w, double h, const std::string& t, double room) {
    // Body, tail and two margins add up to h: at h = 54 the tail is 8.64 and the body 39.36, which
    // puts the tail's tip at 51, one margin above the bottom.
    const double m = 3, tail = h * 0.16, bh = h - 2 * m - tail, r = bh / 2;
    // One outline serves both the shadow and the body, so the two cannot drift apart.
    auto bubble = [&] {
        roundedRect(cr, m, m, w - 2 * m, bh, r);
        cairo_move_to(cr, w / 2 - tail, m + bh - 0.5);
        cairo_line_to(cr, w / 2, m + bh + tail);
        cairo_line_to(cr, w / 2 + tail, m + bh - 0.5);
        cairo_close_path(cr);
    };
    softShadow(cr, bubble, 0, 1.5, 2, 0.4);
    cairo_new_path(cr);
    bubble();
    setVertical(cr, m, m + bh, hex(0x2a2f38), hex(0x0c0f14), 0.92, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setGold(cr, m, m + bh);
    cairo_stroke(cr);
    roundedRect(cr, m + 4, m + 3, w - 2 * m - 8, bh * 0.42, r - 3);
    // The sheen fades to nothing at mid-body, about where its rectangle ends, so no hard lower
    // edge shows.
    setVertical(cr, m, m + bh / 2, {1, 1, 1}, {1, 1, 1}, 0.16, 0.0);
    cairo_fill(cr);
    if (t.empty()) return;
    setFont(cr, Face::SansBold,
            fitSize(cr, Face::SansBold, t, w - room - 2 * m - r * 1.2, bh * 0.46, kCueSize));
    // With room reserved, the centre moves left by half of it, then back by 0.4 of the radius to
    // keep clear of the rounded left end.
    textCentred(cr, t, (w - room) / 2 + (room > 0 ? r * 0.4 : 0), m + bh / 2, hex(0xffe98a));
}

}  // namespace

void cue(cairo_t* cr, double w, double h, const Args& args) {
    bubbleWithText(cr, w, h, freeText(args, 0), 0);
}

void figureCue(cairo_t* cr, double w, double h, const Args& args) {
    // The reserved room grows with the height: 70.2 pixels at h = 54.
    bubbleWithText(cr, w, h, freeText(args, 0), h * 1.3);
}

void label(cairo_t* cr, double w, double h, const Args& args) {
    std::string t = freeText(args, 0);
    // The corner radius follows the height up to 10: h = 24 gives 8, and from 30 on it stays 10.
    const double m = 2, r = std::min(10.0, h / 3);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    setVertical(cr, m, h - m, hex(0x5d6673), hex(0x3a414b));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0x9aa4b0));
    cairo_stroke(cr);
    if (t.empty()) return;
    setFont(cr, Face::SansBold, fitSize(cr, Face::SansBold, t, w - 16, (h - 2 * m) * 0.5, 24));
    textCentred(cr, t, w / 2, h / 2, hex(0xffffff));
}

}  // namespace assetgen::art
