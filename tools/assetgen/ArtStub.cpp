// Placeholder pictures: a tinted rectangle with the art name, so the pack can be built and
// reviewed before the real drawings exist.
#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/Art.h"

namespace assetgen {

void drawArt(cairo_t* cr, int width, int height, const std::string& art) {
    unsigned hash = 2166136261u;
    for (unsigned char c : art) hash = (hash ^ c) * 16777619u;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgba(cr, ((hash >> 16) & 255) / 255.0, ((hash >> 8) & 255) / 255.0,
                          (hash & 255) / 255.0, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 3, 13);
    cairo_show_text(cr, art.c_str());
    cairo_restore(cr);
}

bool naturalSize(const std::string&, int&, int&) {
    return false;
}

bool writeContactSheet(const std::string& pngPath, const std::vector<SheetItem>& items) {
    const int cell = 160, cols = 8;
    const int rows = static_cast<int>((items.size() + cols - 1) / cols);
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell * cols, cell * (rows > 0 ? rows : 1));
    cairo_t* cr = cairo_create(s);
    for (size_t i = 0; i < items.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, (i % cols) * cell, (i / cols) * cell);
        const double k = 140.0 / std::max(items[i].width, items[i].height);
        cairo_scale(cr, std::min(1.0, k), std::min(1.0, k));
        drawArt(cr, items[i].width, items[i].height, items[i].art);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace assetgen
