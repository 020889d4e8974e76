#include "BitmapFont.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Packer.h"

namespace assetgen {

namespace {

constexpr int kFirst = 32, kLast = 126;
constexpr double kOutline = 1.5;

void selectFace(cairo_t* cr, const FontSpec& font, int detail) {
    cairo_select_font_face(cr, font.face.c_str(),
                           font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size * detail);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

struct Glyph {
    int x0 = 0, y0 = 0;  // box origin relative to the pen on the baseline (y down)
    int advance = 0;
};

}  // namespace

std::string fontFileAt(const FontSpec& font, int detail) {
    if (detail == 1) return font.file;
    const std::size_t dot = font.file.rfind('.');
    return font.file.substr(0, dot) + "@" + std::to_string(detail) + "x" + font.file.substr(dot);
}

bool bakeFont(const FontSpec& font, int detail, BakedFont& out) {
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* pc = cairo_create(probe);
    selectFace(pc, font, detail);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    const double outline = kOutline * detail;
    const int margin = (static_cast<int>(std::ceil(kOutline)) + 1) * detail;

    std::vector<Glyph> glyphs;
    std::vector<PackRect> rects;
    for (int c = kFirst; c <= kLast; ++c) {
        const char text[2] = {static_cast<char>(c), 0};
        cairo_text_extents_t te;
        cairo_text_extents(pc, text, &te);
        Glyph g;
        g.advance = static_cast<int>(std::lround(te.x_advance));
        PackRect r;
        if (te.width > 0 && te.height > 0) {
            g.x0 = static_cast<int>(std::floor(te.x_bearing)) - margin;
            g.y0 = static_cast<int>(std::floor(te.y_bearing)) - margin;
            r.width = static_cast<int>(std::ceil(te.x_bearing + te.width)) + margin - g.x0;
            r.height = static_cast<int>(std::ceil(te.y_bearing + te.height)) + margin - g.y0;
        }
        glyphs.push_back(g);
        rects.push_back(r);
    }
    cairo_destroy(pc);
    cairo_surface_destroy(probe);

    const PackResult page = packRects(rects, 2 * detail, 512 * detail);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(page.width, 1),
                                                    std::max(page.height, 1));
    cairo_t* cr = cairo_create(s);
    selectFace(cr, font, detail);
    const int base = static_cast<int>(std::lround(fe.ascent));
    char line[256];
    const std::string file = fontFileAt(font, detail);
    const std::string name = file.substr(0, file.rfind('.'));
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=%d italic=%d charset=\"\" unicode=0 "
                  "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n",
                  name.c_str(), font.size * detail, font.bold ? 1 : 0, font.italic ? 1 : 0);
    out.fnt = line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  static_cast<int>(std::ceil(fe.height)), base, cairo_image_surface_get_width(s),
                  cairo_image_surface_get_height(s));
    out.fnt += line;
    out.fnt += "page id=0 file=\"" + name + ".png\"\n";
    out.fnt += "chars count=" + std::to_string(kLast - kFirst + 1) + "\n";
    for (int c = kFirst; c <= kLast; ++c) {
        const Glyph& g = glyphs[c - kFirst];
        const PackRect& r = rects[c - kFirst];
        if (r.width > 0) {
            const char text[2] = {static_cast<char>(c), 0};
            cairo_move_to(cr, r.x - g.x0, r.y - g.y0);
            cairo_text_path(cr, text);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
            cairo_set_line_width(cr, 2 * outline);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d "
                      "xadvance=%d page=0 chnl=15\n",
                      c, r.x, r.y, r.width, r.height, r.width > 0 ? g.x0 : 0,
                      r.width > 0 ? base + g.y0 : 0, g.advance);
        out.fnt += line;
    }
    out.fnt += "kernings count=0\n";
    cairo_destroy(cr);
    const bool ok = encodePng(s, out.png);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace assetgen
