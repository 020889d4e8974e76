#pragma once
// AngelCode bitmap fonts in the text .fnt format: info, common (lineHeight, base, scaleW,
// scaleH, pages), page (id, file), chars, char (id, x, y, width, height, xoffset, yoffset,
// xadvance, page) and kerning (first, second, amount) lines. Page files are relative to the
// .fnt's directory.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Texture2D;

struct BMGlyph {
    Rect rect;  // in the page texture, pixels, y down
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BMFont : public Ref {
public:
    // The font of a .fnt asset, read through FileUtils and cached by name; null (and a log
    // line) when the file is missing or damaged. The cache keeps a reference.
    static BMFont* create(const std::string& fntFile);
    // Parses .fnt text; page file names are taken relative to `directory` (e.g. "fonts/").
    // Null (and a log line) when the text is damaged. Autoreleased.
    static BMFont* parse(const std::string& text, const std::string& directory);
    // The same font drawn at twice the pixels, for dense screens: "NAME@2x.fnt" beside
    // "NAME.fnt", with every figure doubled. Null when there is none or it is damaged
    // (looked for once).
    static BMFont* createHighDetail(const std::string& fntFile);
    static constexpr float kHighDetailFactor = 2;
    static void purgeCache();

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    int getScaleW() const { return scaleW_; }
    int getScaleH() const { return scaleH_; }
    const std::vector<std::string>& getPageFiles() const { return pages_; }
    // Null when the character is not in the font.
    const BMGlyph* glyph(uint32_t id) const;
    std::size_t glyphCount() const { return glyphs_.size(); }
    int kerning(uint32_t first, uint32_t second) const;
    // The page's texture through TextureCache; null (and a log line) when it cannot be loaded.
    Texture2D* pageTexture(int page) const;

private:
    BMFont() = default;
    float lineHeight_ = 0;
    float base_ = 0;
    int scaleW_ = 0, scaleH_ = 0;
    std::vector<std::string> pages_;
    std::map<uint32_t, BMGlyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings_;
};

}  // namespace eng
