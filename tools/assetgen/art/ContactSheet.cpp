/*
 * Arranges art items on one sheet, draws each with its label underneath and writes the result as a
 * PNG. Positions are worked out in a first pass, because the surface cannot be created before its
 * size is known. A second pass then paints checkerboard, art and label at each stored position.
 */
#include <algorithm>

#include "Art.h"
#include "Draw.h"

namespace assetgen {
namespace {

constexpr int kPad = 10;
constexpr int kLabelH = 16;
constexpr int kMaxRowWidth = 1800;

// The pointer refers into the caller's item list, which must stay unchanged until drawing is done.
struct Placed {
    const SheetItem* item;
    int x, y;
};

// Draws a grey backdrop that shows through transparent art; the clip trims squares that overrun
// the item.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j) {
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) % 2) ? 0.42 : 0.36;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

bool writeContactSheet(const std::string& pngPath, const std::vector<SheetItem>& items) {
    // Shelf layout: items flow left to right in rows no wider than kMaxRowWidth.
    std::vector<Placed> placed;
    int x = kPad, y = kPad, rowH = 0, sheetW = kPad;
    for (const SheetItem& it : items) {
        int w = std::max(it.width, 1), cellW = std::max(w, 60), cellH = it.height + kLabelH;
        // The first test stops an item wider than the limit from wrapping out of an empty row; it
        // stays there and widens the sheet.
        if (x > kPad && x + cellW > kMaxRowWidth) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        placed.push_back({&it, x, y});
        x += cellW + kPad;
        rowH = std::max(rowH, cellH);
        // x already includes the gap after the item, so one item 100 wide gives 10 + 100 + 10 =
        // 120, right margin included.
        sheetW = std::max(sheetW, x);
    }
    // The last row has not been added to y yet, so its height is added here.
    int sheetH = y + rowH + kPad;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    for (const Placed& p : placed) {
        const SheetItem& it = *p.item;
        checker(cr, p.x, p.y, it.width, it.height);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        drawArt(cr, it.width, it.height, it.art);
        cairo_restore(cr);
        // The label stays within its cell so that neighbours stay readable.
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y + it.height, std::max(it.width, 60), kLabelH);
        cairo_clip(cr);
        draw::setFont(cr, draw::Face::Sans, 10);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, p.x, p.y + it.height + 12);
        cairo_show_text(cr, it.label.c_str());
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // A surface that could not be created is reported by this call too, so the one status covers
    // both failures.
    cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace assetgen
