#pragma once
// Text drawn with a bitmap font (.fnt): one quad per glyph. Lines break at '\n' and, when a
// line width is set, between words so that no line is wider than that (a single word wider
// than the width keeps a line of its own). The content size is the widest line by the number
// of lines times the font's line height; lines are aligned against the widest one (left by
// default); the anchor is the centre. Characters the font lacks are skipped. When the
// director's text scale is 1.5 or more and the font has a high-detail companion, the glyphs'
// pictures come from the companion; the layout and the content size stay the font's own.
#include <string>
#include <vector>

#include "engine/BMFont.h"
#include "engine/Node.h"
#include "engine/TextAlignment.h"
#include "engine/Texture2D.h"

namespace eng {

class LabelBMFont : public Node {
public:
    // A missing or damaged font is logged and gives a label that draws nothing.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextHAlignment alignment = TextHAlignment::Left);
    static LabelBMFont* create();

    bool init() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    BMFont* getFont() const { return font_.get(); }
    void setFntFile(const std::string& fntFile);
    // 0: lines break only at '\n'.
    void setWidth(float width);
    float getWidth() const { return width_; }

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) override;

private:
    LabelBMFont() = default;
    void layout();
    float measure(const std::vector<uint32_t>& line) const;
    std::vector<std::vector<uint32_t>> breakLines(const std::vector<uint32_t>& chars) const;

    struct Glyph {
        Rect quad;    // in the label, y up
        Rect source;  // in the page texture, y down
        RefPtr<Texture2D> texture;
    };
    // Whether the glyphs come from the high-detail companion at the director's text scale.
    static bool wantsHighDetail();

    RefPtr<BMFont> font_;
    std::string fntFile_;
    bool highDetail_ = false;  // the glyphs were laid out from the companion
    std::string text_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    std::vector<Glyph> glyphs_;
};

}  // namespace eng
