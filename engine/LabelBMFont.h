#pragma once
// Text drawn with a bitmap font (.fnt): one quad per glyph, lines split at '\n', each line
// starting at the left edge. The content size is the widest line by the number of lines
// times the font's line height; the anchor is the centre. Characters the font lacks are
// skipped.
#include <string>
#include <vector>

#include "engine/BMFont.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace eng {

class LabelBMFont : public Node {
public:
    // A missing or damaged font is logged and gives a label that draws nothing.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create();

    bool init() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    BMFont* getFont() const { return font_.get(); }
    void setFntFile(const std::string& fntFile);

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) override;

private:
    LabelBMFont() = default;
    void layout();

    struct Glyph {
        Rect quad;    // in the label, y up
        Rect source;  // in the page texture, y down
        RefPtr<Texture2D> texture;
    };
    RefPtr<BMFont> font_;
    std::string text_;
    std::vector<Glyph> glyphs_;
};

}  // namespace eng
