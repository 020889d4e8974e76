#pragma once
// Places rectangles on one texture: shelves filled left to right, tallest first, with a gap
// between neighbours so that filtering never bleeds one frame into another.
#include <vector>

namespace assetgen {

struct PackRect {
    int width = 0, height = 0;  // in
    int x = 0, y = 0;           // out: top-left corner, y down
};

struct PackResult {
    int width = 0, height = 0;
};

// Packs rects in place. The texture is at least as wide as the widest rect and at most
// maxWidth otherwise; its height is what the shelves need. Ties keep the input order, so
// the result depends only on the input.
PackResult packRects(std::vector<PackRect>& rects, int padding = 2, int maxWidth = 2048);

}  // namespace assetgen
