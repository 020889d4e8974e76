#pragma once
// Readers the asset tests use to look at written files: plists, PNG and .pvr.ccz sizes,
// BMFont text, WAV headers and layout files.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace packtest {

std::string assetsDir();
std::optional<std::string> readFile(const std::string& path);
bool fileExists(const std::string& path);

// Top-level dictionary of texts ("ResourcesMapping.plist", "gameitemposition.plist").
std::optional<std::map<std::string, std::string>> readStringDict(const std::string& path);

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};
struct Atlas {
    std::map<std::string, FrameRect> frames;
    std::string texture;
    int width = 0, height = 0;  // metadata "size"
};
std::optional<Atlas> readAtlas(const std::string& path);

// Pixel size of a PNG, a ".pvr.ccz" (after checking both headers) or a baseline JPEG.
bool pngSize(const std::string& bytes, int& w, int& h);
bool pvrCczSize(const std::string& bytes, int& w, int& h, std::string* error = nullptr);
bool jpegSize(const std::string& bytes, int& w, int& h);

struct Font {
    int scaleW = 0, scaleH = 0, lineHeight = 0;
    std::string page;
    std::map<int, FrameRect> chars;
};
std::optional<Font> readFnt(const std::string& text);

struct Wav {
    int format = 0, channels = 0, sampleRate = 0, bits = 0;
    uint32_t dataBytes = 0;
};
std::optional<Wav> readWav(const std::string& bytes);

struct LayoutNode {
    std::string type;
    std::map<std::string, std::string> attrs;
    int depth = 0;
};
// Every node line of a layout file in order, or nothing when the file breaks the grammar
// (header, two-space indents, one root, attribute syntax).
std::optional<std::vector<LayoutNode>> readLayout(const std::string& text, std::string* error);

}  // namespace packtest
