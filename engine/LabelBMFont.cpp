#include "engine/LabelBMFont.h"

#include <algorithm>

#include "engine/Director.h"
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

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    LabelBMFont* label = create();
    label->width_ = width;
    label->alignment_ = alignment;
    label->setFntFile(fntFile);
    label->setString(text);
    return label;
}

bool LabelBMFont::init() {
    anchor_ = Point(0.5f, 0.5f);
    return Node::init();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = BMFont::create(fntFile);
    if (!font_) log("LabelBMFont: font %s is missing, the label draws nothing", fntFile.c_str());
    layout();
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setWidth(float width) {
    if (width == width_) return;
    width_ = width;
    layout();
}

float LabelBMFont::measure(const std::vector<uint32_t>& line) const {
    float width = 0;
    uint32_t previous = 0;
    for (uint32_t c : line) {
        const BMGlyph* g = font_->glyph(c);
        if (!g) continue;
        if (previous) width += float(font_->kerning(previous, c));
        width += g->xAdvance;
        previous = c;
    }
    return width;
}

std::vector<std::vector<uint32_t>> LabelBMFont::breakLines(
    const std::vector<uint32_t>& chars) const {
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t c : chars) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    if (width_ <= 0) return lines;
    std::vector<std::vector<uint32_t>> wrapped;
    for (const auto& line : lines) {
        std::vector<uint32_t> current;
        std::size_t i = 0;
        while (i < line.size()) {
            // The next word and the spaces before it.
            std::size_t wordStart = i;
            while (wordStart < line.size() && line[wordStart] == ' ') ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < line.size() && line[wordEnd] != ' ') ++wordEnd;
            std::vector<uint32_t> candidate = current;
            candidate.insert(candidate.end(), line.begin() + std::ptrdiff_t(i),
                             line.begin() + std::ptrdiff_t(wordEnd));
            if (!current.empty() && wordStart < wordEnd && measure(candidate) > width_) {
                wrapped.push_back(current);
                current.assign(line.begin() + std::ptrdiff_t(wordStart),
                               line.begin() + std::ptrdiff_t(wordEnd));
            } else {
                current = std::move(candidate);
            }
            i = wordEnd;
        }
        wrapped.push_back(current);
    }
    return wrapped;
}

bool LabelBMFont::wantsHighDetail() {
    constexpr float kHighDetailFrom = 1.5f;
    return Director::getInstance()->getTextScale() >= kHighDetailFrom;
}

void LabelBMFont::layout() {
    glyphs_.clear();
    highDetail_ = wantsHighDetail();
    BMFont* detail = highDetail_ && font_ ? BMFont::createHighDetail(fntFile_) : nullptr;
    if (!font_) {
        setContentSize(Size());
        return;
    }
    std::vector<uint32_t> chars = codePoints(text_);
    if (chars.empty()) {
        setContentSize(Size());
        return;
    }
    std::vector<std::vector<uint32_t>> lines = breakLines(chars);
    std::vector<float> lineWidths;
    float width = 0;
    for (const auto& line : lines) {
        lineWidths.push_back(measure(line));
        width = std::max(width, lineWidths.back());
    }
    float lineHeight = font_->getLineHeight();
    float height = float(lines.size()) * lineHeight;
    float share = alignment_ == TextHAlignment::Center  ? 0.5f
                  : alignment_ == TextHAlignment::Right ? 1.0f
                                                        : 0.0f;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float penX = (width - lineWidths[n]) * share;
        float lineTop = height - float(n) * lineHeight;
        uint32_t previous = 0;
        for (uint32_t c : lines[n]) {
            const BMGlyph* g = font_->glyph(c);
            if (!g) continue;
            if (previous) penX += float(font_->kerning(previous, c));
            previous = c;
            // The pen moves by the font's own figures; a glyph's picture and its place
            // against the pen may come from the companion, at its own scale.
            const BMGlyph* shown = g;
            float shrink = 1;
            if (const BMGlyph* d = detail ? detail->glyph(c) : nullptr) {
                shown = d;
                shrink = BMFont::kHighDetailFactor;
            }
            Texture2D* texture = shown->rect.size.width > 0 && shown->rect.size.height > 0
                                     ? (shown == g ? font_ : detail)->pageTexture(shown->page)
                                     : nullptr;
            if (texture) {
                const float w = shown->rect.size.width / shrink;
                const float h = shown->rect.size.height / shrink;
                const float top = lineTop - shown->yOffset / shrink;
                glyphs_.push_back({Rect(penX + shown->xOffset / shrink, top - h, w, h), shown->rect,
                                   RefPtr<Texture2D>(texture)});
            }
            penX += g->xAdvance;
        }
    }
    setContentSize(Size(width, height));
}

void LabelBMFont::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) {
    // The window was resized or moved to a denser screen: the glyphs follow.
    if (wantsHighDetail() != highDetail_) layout();
    for (const Glyph& g : glyphs_) {
        float tw = float(g.texture->getPixelsWide());
        float th = float(g.texture->getPixelsHigh());
        float u0 = g.source.getMinX() / tw, u1 = g.source.getMaxX() / tw;
        float v0 = g.source.getMinY() / th, v1 = g.source.getMaxY() / th;
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        list.addRect(g.texture.get(), g.quad, uv, transform,
                     Color4B(color_.r, color_.g, color_.b, opacity));
    }
}

}  // namespace eng
