#include "engine/LabelBMFont.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace eng {

namespace {

// Decodes UTF-8; a malformed byte becomes U+FFFD (which fonts rarely have, so it is skipped).
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + std::size_t(extra) >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? std::size_t(extra) + 1 : 1;
    }
    return out;
}

}  // namespace

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    label->init();
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    LabelBMFont* label = create();
    label->setFntFile(fntFile);
    label->setString(text);
    return label;
}

bool LabelBMFont::init() {
    anchor_ = Point(0.5f, 0.5f);
    return Node::init();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    font_ = BMFont::create(fntFile);
    if (!font_) log("LabelBMFont: font %s is missing, the label draws nothing", fntFile.c_str());
    layout();
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::layout() {
    glyphs_.clear();
    if (!font_) {
        setContentSize(Size());
        return;
    }
    std::vector<uint32_t> chars = codePoints(text_);
    float lineHeight = font_->getLineHeight();
    std::size_t lines = 1 + std::size_t(std::count(chars.begin(), chars.end(), uint32_t('\n')));
    float height = float(lines) * lineHeight;
    float width = 0;
    float penX = 0;
    float lineTop = height;
    uint32_t previous = 0;
    for (uint32_t c : chars) {
        if (c == '\n') {
            width = std::max(width, penX);
            penX = 0;
            lineTop -= lineHeight;
            previous = 0;
            continue;
        }
        const BMGlyph* g = font_->glyph(c);
        if (!g) continue;
        if (previous) penX += float(font_->kerning(previous, c));
        previous = c;
        if (g->rect.size.width > 0 && g->rect.size.height > 0) {
            Texture2D* texture = font_->pageTexture(g->page);
            if (texture) {
                float top = lineTop - g->yOffset;
                glyphs_.push_back({Rect(penX + g->xOffset, top - g->rect.size.height,
                                        g->rect.size.width, g->rect.size.height),
                                   g->rect, RefPtr<Texture2D>(texture)});
            }
        }
        penX += g->xAdvance;
    }
    width = std::max(width, penX);
    setContentSize(Size(width, chars.empty() ? 0 : height));
}

void LabelBMFont::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) {
    for (const Glyph& g : glyphs_) {
        float tw = float(g.texture->getPixelsWide());
        float th = float(g.texture->getPixelsHigh());
        float u0 = g.source.getMinX() / tw, u1 = g.source.getMaxX() / tw;
        float v0 = g.source.getMinY() / th, v1 = g.source.getMaxY() / th;
        DrawQuad quad;
        quad.texture = g.texture.get();
        quad.color = Color4B(color_.r, color_.g, color_.b, opacity);
        const Point corners[4] = {{g.quad.getMinX(), g.quad.getMinY()},
                                  {g.quad.getMaxX(), g.quad.getMinY()},
                                  {g.quad.getMaxX(), g.quad.getMaxY()},
                                  {g.quad.getMinX(), g.quad.getMaxY()}};
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int i = 0; i < 4; ++i) {
            quad.corners[i].position = transform.apply(corners[i]);
            quad.corners[i].u = uv[i][0];
            quad.corners[i].v = uv[i][1];
        }
        list.add(quad);
    }
}

}  // namespace eng
