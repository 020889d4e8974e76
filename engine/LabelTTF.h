#pragma once
// Text drawn with a TrueType font into a texture (white, anti-aliased, tinted by the label's
// colour), rendered again whenever the text, size or font changes. Lines break at '\n', and
// also at the width of `dimensions` when it is given; with dimensions the content size is the
// dimensions and the text is aligned inside them (top by default), otherwise the content size
// is the text's own. The anchor is the centre. The text's picture is drawn at the director's
// text scale (more pixels than design units on a dense screen) and shown at its design size.
//
// Font names resolve through a registry: "Arial" is DejaVu Sans, "Arial-ItalicMT" DejaVu Sans
// Oblique, a name ending in ".ttf" is an asset file, and anything else falls back to DejaVu
// Sans. Other names can be registered.
#include <string>

#include "engine/Node.h"
#include "engine/TextAlignment.h"
#include "engine/Texture2D.h"

namespace eng {

class LabelTTF : public Node {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    // The rendered text; null when there is nothing to draw.
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) override;

    // Maps a font name to a TTF file (an asset name or an absolute path).
    static void registerFont(const std::string& fontName, const std::string& file);
    // The TTF file a font name resolves to.
    static std::string fontFileFor(const std::string& fontName);

private:
    LabelTTF() = default;
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    RefPtr<Texture2D> texture_;
    float renderedScale_ = 1;  // the text scale the texture was drawn at
};

}  // namespace eng
