#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetgen::draw {

Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

Rgb greyed(Rgb c) {
    double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return {y, y, y};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

namespace {
void setPattern(cairo_t* cr, cairo_pattern_t* p, Rgb a, Rgb b, double alphaA, double alphaB) {
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, alphaA);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, alphaB);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}
}  // namespace

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b, double alphaA,
               double alphaB) {
    setPattern(cr, cairo_pattern_create_linear(x0, y0, x1, y1), a, b, alphaA, alphaB);
}

void setVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alphaTop,
                 double alphaBottom) {
    setLinear(cr, 0, y0, 0, y1, top, bottom, alphaTop, alphaBottom);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb inner, Rgb outer,
               double alphaInner, double alphaOuter) {
    setPattern(cr, cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1), inner, outer, alphaInner,
               alphaOuter);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = rotation + i * kPi / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void softShadow(cairo_t* cr, const std::function<void()>& path, double dx, double dy, double blur,
                double alpha) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    int steps = std::clamp(static_cast<int>(blur), 1, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < steps; ++i) {
        cairo_new_path(cr);
        path();
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_set_line_width(cr, 2.0 * blur * (steps - i) / steps);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

int suitIndex(const std::string& name) {
    static const char* const kNames[] = {"heart", "spade", "club", "diamond"};
    for (int i = 0; i < 4; ++i) {
        if (name == kNames[i] || name == std::string(kNames[i]) + "s") return i;
    }
    return -1;
}

bool suitIsRed(int suit) {
    return suit == 0 || suit == 3;
}

namespace {
// Builds a path from points of a unit box (-0.5..0.5) scaled into place.
struct UnitPath {
    cairo_t* cr;
    double cx, cy, s;
    void move(double x, double y) { cairo_move_to(cr, cx + x * s, cy + y * s); }
    void line(double x, double y) { cairo_line_to(cr, cx + x * s, cy + y * s); }
    void curve(double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(cr, cx + x1 * s, cy + y1 * s, cx + x2 * s, cy + y2 * s, cx + x3 * s,
                       cy + y3 * s);
    }
    void disc(double x, double y, double r) { circle(cr, cx + x * s, cy + y * s, r * s); }
};

void stem(UnitPath& p, double top) {
    cairo_new_sub_path(p.cr);
    p.move(0.035, top);
    p.curve(0.05, 0.33, 0.11, 0.43, 0.2, 0.49);
    p.line(-0.2, 0.49);
    p.curve(-0.11, 0.43, -0.05, 0.33, -0.035, top);
    cairo_close_path(p.cr);
}
}  // namespace

void suitPath(cairo_t* cr, int suit, double cx, double cy, double size) {
    UnitPath p{cr, cx, cy, size};
    cairo_new_sub_path(cr);
    switch (suit) {
        case 0:  // heart
            p.move(0, 0.47);
            p.curve(-0.12, 0.31, -0.5, 0.08, -0.5, -0.17);
            p.curve(-0.5, -0.36, -0.36, -0.46, -0.24, -0.46);
            p.curve(-0.12, -0.46, -0.03, -0.38, 0, -0.27);
            p.curve(0.03, -0.38, 0.12, -0.46, 0.24, -0.46);
            p.curve(0.36, -0.46, 0.5, -0.36, 0.5, -0.17);
            p.curve(0.5, 0.08, 0.12, 0.31, 0, 0.47);
            cairo_close_path(cr);
            break;
        case 1:  // spade
            p.move(0, -0.5);
            p.curve(0.12, -0.33, 0.47, -0.15, 0.47, 0.09);
            p.curve(0.47, 0.27, 0.34, 0.35, 0.22, 0.35);
            p.curve(0.13, 0.35, 0.06, 0.3, 0.035, 0.24);
            p.curve(0.05, 0.35, 0.11, 0.43, 0.2, 0.49);
            p.line(-0.2, 0.49);
            p.curve(-0.11, 0.43, -0.05, 0.35, -0.035, 0.24);
            p.curve(-0.06, 0.3, -0.13, 0.35, -0.22, 0.35);
            p.curve(-0.34, 0.35, -0.47, 0.27, -0.47, 0.09);
            p.curve(-0.47, -0.15, -0.12, -0.33, 0, -0.5);
            cairo_close_path(cr);
            break;
        case 2:  // club
            p.disc(0, -0.25, 0.225);
            p.disc(-0.255, 0.08, 0.225);
            p.disc(0.255, 0.08, 0.225);
            p.disc(0, 0.02, 0.14);
            stem(p, 0.1);
            break;
        default:  // diamond
            p.move(0, -0.5);
            p.curve(0.1, -0.32, 0.24, -0.14, 0.38, 0);
            p.curve(0.24, 0.14, 0.1, 0.32, 0, 0.5);
            p.curve(-0.1, 0.32, -0.24, 0.14, -0.38, 0);
            p.curve(-0.24, -0.14, -0.1, -0.32, 0, -0.5);
            cairo_close_path(cr);
            break;
    }
}

void setFont(cairo_t* cr, Face face, double size) {
    const char* family = "DejaVu Sans";
    cairo_font_slant_t slant = CAIRO_FONT_SLANT_NORMAL;
    cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_BOLD;
    switch (face) {
        case Face::Sans:
            weight = CAIRO_FONT_WEIGHT_NORMAL;
            break;
        case Face::SansBold:
            break;
        case Face::SansCond:
            family = "DejaVu Sans Condensed";
            break;
        case Face::Serif:
            family = "DejaVu Serif";
            weight = CAIRO_FONT_WEIGHT_NORMAL;
            break;
        case Face::SerifBold:
            family = "DejaVu Serif";
            break;
        case Face::SerifItalic:
            family = "DejaVu Serif";
            slant = CAIRO_FONT_SLANT_ITALIC;
            break;
        case Face::Mono:
            family = "DejaVu Sans Mono";
            break;
    }
    cairo_select_font_face(cr, family, slant, weight);
    cairo_set_font_size(cr, size);
    // Unhinted outlines so that a picture does not depend on the pixel grid it lands on.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
}

Extents measure(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.width, e.height, e.x_bearing, e.y_bearing, e.x_advance};
}

double fitSize(cairo_t* cr, Face face, const std::string& text, double maxW, double maxH,
               double maxSize) {
    setFont(cr, face, 100);
    Extents e = measure(cr, text);
    double size = maxSize;
    if (e.width > 0) size = std::min(size, 100 * maxW / e.width);
    if (e.height > 0) size = std::min(size, 100 * maxH / e.height);
    return std::max(1.0, size);
}

namespace {
bool capsOnly(const std::string& text) {
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || c == ',' || c == ';' || c == 'Q' || c == 'J') return false;
    }
    return true;
}
}  // namespace

void textPathCentred(cairo_t* cr, const std::string& text, double cx, double cy) {
    Extents e = measure(cr, text);
    double yb = e.yBearing, h = e.height;
    if (capsOnly(text)) {
        Extents cap = measure(cr, "H");
        yb = cap.yBearing;
        h = cap.height;
    }
    cairo_move_to(cr, cx - e.xBearing - e.width / 2, cy - yb - h / 2);
    cairo_text_path(cr, text.c_str());
}

void textCentred(cairo_t* cr, const std::string& text, double cx, double cy, Rgb fill, double alpha,
                 double outline, Rgb outlineColor) {
    cairo_new_path(cr);
    textPathCentred(cr, text, cx, cy);
    if (outline > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outline);
        setColor(cr, outlineColor, alpha);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill, alpha);
    cairo_fill(cr);
}

void textOnArc(cairo_t* cr, const std::string& text, double cx, double cy, double r,
               double spacing) {
    std::vector<double> advances;
    double total = 0;
    for (char c : text) {
        double a = measure(cr, std::string(1, c)).advance + spacing;
        advances.push_back(a);
        total += a;
    }
    total -= spacing;
    Extents cap = measure(cr, "H");
    double s = -total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        double mid = s + (advances[i] - spacing) / 2;
        double phi = mid / r;
        cairo_save(cr);
        cairo_translate(cr, cx + r * std::sin(phi), cy + r * std::cos(phi));
        cairo_rotate(cr, -phi);
        // The radius runs through the middle of the capitals.
        cairo_move_to(cr, -(advances[i] - spacing) / 2, -cap.yBearing - cap.height / 2);
        cairo_text_path(cr, std::string(1, text[i]).c_str());
        cairo_restore(cr);
        s += advances[i];
    }
}

double paragraph(cairo_t* cr, const std::string& text, double x, double y, double w,
                 double lineHeight, bool show) {
    std::istringstream lines(text);
    std::string lineText;
    while (std::getline(lines, lineText)) {
        std::istringstream words(lineText);
        std::string word, line;
        auto flush = [&] {
            if (show) {
                cairo_move_to(cr, x, y);
                cairo_show_text(cr, line.c_str());
            }
            y += lineHeight;
            line.clear();
        };
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure(cr, candidate).advance > w) {
                flush();
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.empty() || lineText.empty()) flush();
    }
    return y;
}

uint32_t Lcg::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
}

double Lcg::unit() {
    return next() / 16777216.0;
}

namespace {
cairo_pattern_t* gGrain = nullptr;
}  // namespace

cairo_pattern_t* grainPattern() {
    if (gGrain) return gGrain;
    const int n = 128;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    Lcg rnd(20240611u);
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < n; ++x) {
            double v = rnd.unit();
            uint32_t a = static_cast<uint32_t>(std::fabs(v - 0.5) * 2 * 40);
            uint32_t c = v > 0.5 ? a : 0;  // premultiplied white or black
            row[x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(surface);
    gGrain = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);  // the pattern keeps its own reference
    cairo_pattern_set_extend(gGrain, CAIRO_EXTEND_REPEAT);
    // Grains stay square at any detail: drawn at twice the detail, each covers 2 x 2 pixels
    // alike, which keeps the detailed pictures as small to store as the noise allows.
    cairo_pattern_set_filter(gGrain, CAIRO_FILTER_NEAREST);
    return gGrain;
}

void releaseCaches() {
    if (gGrain) cairo_pattern_destroy(gGrain);
    gGrain = nullptr;
}

const CasinoTheme& casinoTheme(int n) {
    static const CasinoTheme kThemes[] = {
        {"Training", hex(0x2f5566), hex(0xe4f1f4), hex(0x8fc1cf)},
        {"The Mirage", hex(0x0d6a32), hex(0xf3e9b8), hex(0x2fb35a)},
        {"Caesars Palace", hex(0x7a0f1e), hex(0xf5da8c), hex(0xc8323c)},
        {"Treasure Island", hex(0x0f3f8c), hex(0xe6eeff), hex(0x3d7ad8)},
        {"Hard Rock", hex(0x4a1c78), hex(0xf0dcff), hex(0x9052d6)},
        {"Mandalay Bay", hex(0x066a6a), hex(0xdffbf4), hex(0x1fb3a6)},
        {"The Palms", hex(0x8a4512), hex(0xffe3b2), hex(0xe57c20)},
        {"Bellagio", hex(0x151515), hex(0xd9b45a), hex(0xd4af37)},
    };
    if (n < 0 || n > 7) n = 0;
    return kThemes[n];
}

void setGold(cairo_t* cr, double y0, double y1, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 0.95, 0.70, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0.91, 0.72, 0.25, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 0.72, 0.50, 0.12, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.96, 0.82, 0.42, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string freeText(const std::vector<std::string>& parts, size_t from) {
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += ':';
        out += parts[i];
    }
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

int toInt(const std::string& s, int fallback) {
    if (s.empty() || s.size() > 9) return fallback;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return fallback;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace assetgen::draw
