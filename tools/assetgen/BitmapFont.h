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
// stays readable on any background. At `detail` 2 every figure is doubled and the files are
// "NAME@2x.fnt" and "NAME@2x.png": the font dense screens draw from.
bool bakeFont(const FontSpec& font, int detail, BakedFont& out);
// The font's file at `detail`: "NAME.fnt", or "NAME@2x.fnt" at 2.
std::string fontFileAt(const FontSpec& font, int detail);

}  // namespace assetgen
