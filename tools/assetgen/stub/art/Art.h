#pragma once
// Stand-in for the art interface until the drawing functions land.
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {
void drawArt(cairo_t* cr, int width, int height, const std::string& art);
bool naturalSize(const std::string& art, int& width, int& height);
struct SheetItem {
    std::string label, art;
    int width, height;
};
bool writeContactSheet(const std::string& pngPath, const std::vector<SheetItem>& items);
}  // namespace assetgen
