#include "Packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

namespace {

PackResult packWithWidth(std::vector<PackRect>& rects, const std::vector<size_t>& order,
                         int padding, int width) {
    PackResult r;
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        PackRect& p = rects[i];
        if (x > 0 && x + p.width > width) {
            y += shelf + padding;
            x = 0;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.width + padding;
        shelf = std::max(shelf, p.height);
        r.width = std::max(r.width, p.x + p.width);
    }
    r.height = y + shelf;
    return r;
}

}  // namespace

PackResult packRects(std::vector<PackRect>& rects, int padding, int maxWidth) {
    if (rects.empty()) return {};
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rects[a].height > rects[b].height; });
    long area = 0;
    int widest = 0;
    for (const PackRect& p : rects) {
        area += static_cast<long>(p.width + padding) * (p.height + padding);
        widest = std::max(widest, p.width);
    }
    // Aim for a roughly square texture, never narrower than the widest frame.
    const int width =
        std::max(widest, std::min(maxWidth, static_cast<int>(std::ceil(std::sqrt(area)))));
    return packWithWidth(rects, order, padding, width);
}

}  // namespace assetgen
