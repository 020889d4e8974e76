#pragma once
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {
// Draws the picture named by `art` into a transparent w x h area whose top-left corner is at
// the context's origin (cairo coordinates: y down). Never draws outside it. An unknown art
// name draws a visible placeholder (magenta frame with the name) so gaps show in review.
//
// Names are "kind:arg:arg...". In the free-text arguments of button, word, text, cue and
// label an underscore stands for a space.
void drawArt(cairo_t* cr, int width, int height, const std::string& art);

// The natural size of an art name (so the catalogue can size frames): e.g. cards 146x198,
// chips 77x77, felts 800x480. Text pictures (word, text, cue) are measured from their text.
// Returns false when the art has no fixed size (panel, solid, gradient, label).
bool naturalSize(const std::string& art, int& width, int& height);

// Frees what the drawing caches between pictures, and cairo's own font caches, so that a
// leak checker sees nothing at exit. Call when done drawing; drawing again later is fine.
void releaseArtCaches();

// Writes a contact sheet: every (label, art, w, h) drawn in a grid with its label, as PNG.
struct SheetItem {
    std::string label, art;
    int width, height;
};
bool writeContactSheet(const std::string& pngPath, const std::vector<SheetItem>& items);
}  // namespace assetgen
