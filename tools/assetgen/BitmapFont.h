#pragma once
// Bakes a bitmap font (AngelCode text ".fnt" and its PNG page) from a cairo toy font face.
#include <string>

#include "Catalogue.h"
#include "Writers.h"

namespace assetgen {

struct BakedFont {
    std::string fnt;  // the ".fnt" text
    Bytes png;        // the page
};

// Glyphs for printable ASCII (32..126), white with a dark outline so that a tinted label
// stays readable on any background.
bool bakeFont(const FontSpec& font, BakedFont& out);

}  // namespace assetgen
