#pragma once
// Writes the whole asset pack into a directory.
#include <string>

namespace assetgen {

// The folder of the pack that holds every atlas texture and image file again at twice the
// detail (same names, the same layout at twice the pixels), for dense screens.
inline constexpr const char* kDetailedDir = "2x/";

// Draws and writes every atlas, lookup table, font, sound, layout and image file of the
// catalogue under outDir, the pictures also into kDetailedDir; with a sheetDir, also one
// contact-sheet PNG per atlas there.
bool buildPack(const std::string& outDir, const std::string& sheetDir);

}  // namespace assetgen
