#pragma once
// Writes the whole asset pack into a directory.
#include <string>

namespace assetgen {

// Draws and writes every atlas, lookup table, font, sound, layout and image file of the
// catalogue under outDir; with a sheetDir, also one contact-sheet PNG per atlas there.
bool buildPack(const std::string& outDir, const std::string& sheetDir);

}  // namespace assetgen
