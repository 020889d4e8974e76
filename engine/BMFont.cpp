#include "engine/BMFont.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// Limits beyond which a font is taken to be damaged.
constexpr int kMaxPages = 64;
constexpr long kMaxCoordinate = 65536;
constexpr uint32_t kMaxCharId = 0x10ffff;

std::map<std::string, RefPtr<BMFont>>& fontCache() {
    static std::map<std::string, RefPtr<BMFont>> cache;
    return cache;
}

// The high-detail files looked for and not found (or found damaged), so that each is looked
// for once.
std::set<std::string>& missingHighDetail() {
    static std::set<std::string> missing;
    return missing;
}

// "fonts/NAME.fnt" -> "fonts/NAME@2x.fnt".
std::string highDetailFile(const std::string& fntFile) {
    const std::size_t dot = fntFile.rfind('.');
    const std::size_t slash = fntFile.rfind('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? fntFile.substr(0, dot) + "@2x" + fntFile.substr(dot) : fntFile + "@2x";
}

// One line: a tag and key=value pairs; values may be quoted and contain spaces.
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;

    bool has(const std::string& key) const { return values.count(key) != 0; }
    // Reads an integer value; false when it is missing, not a number or out of range.
    bool number(const std::string& key, long& out, long low = -kMaxCoordinate,
                long high = kMaxCoordinate) const {
        auto it = values.find(key);
        if (it == values.end() || it->second.empty()) return false;
        errno = 0;
        char* end = nullptr;
        long v = std::strtol(it->second.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || v < low || v > high) return false;
        out = v;
        return true;
    }
};

Line splitLine(const std::string& text) {
    Line line;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
        line.tag += text[i++];
    }
    while (true) {
        skipSpace();
        if (i >= text.size()) break;
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') {
            key += text[i++];
        }
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            if (i < text.size() && text[i] == '"') {
                ++i;
                while (i < text.size() && text[i] != '"') value += text[i++];
                if (i < text.size()) ++i;
            } else {
                while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                    value += text[i++];
                }
            }
        }
        line.values[key] = value;
    }
    return line;
}

}  // namespace

BMFont* BMFont::create(const std::string& fntFile) {
    auto& cache = fontCache();
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second.get();
    std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (text.empty()) return nullptr;
    BMFont* font = parse(text, FileUtils::directoryOf(fntFile));
    if (!font) {
        log("BMFont: damaged font file %s", fntFile.c_str());
        return nullptr;
    }
    cache[fntFile] = font;
    return font;
}

BMFont* BMFont::createHighDetail(const std::string& fntFile) {
    const std::string file = highDetailFile(fntFile);
    auto it = fontCache().find(file);
    if (it != fontCache().end()) return it->second.get();
    if (missingHighDetail().count(file)) return nullptr;
    BMFont* font = FileUtils::getInstance()->isFileExist(file) ? create(file) : nullptr;
    if (!font) missingHighDetail().insert(file);
    return font;
}

void BMFont::purgeCache() {
    fontCache().clear();
    missingHighDetail().clear();
}

BMFont* BMFont::parse(const std::string& text, const std::string& directory) {
    RefPtr<BMFont> font(new BMFont());
    font->release();  // the handle holds the only reference
    bool haveCommon = false;
    long pageCount = 0;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        Line line = splitLine(raw);
        auto fail = [&](const char* what) {
            log("BMFont: line %d: %s", lineNumber, what);
            return nullptr;
        };
        if (line.tag == "common") {
            long lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
            if (!line.number("lineHeight", lineHeight, 0) || !line.number("scaleW", scaleW, 1) ||
                !line.number("scaleH", scaleH, 1) ||
                !line.number("pages", pageCount, 1, kMaxPages)) {
                return fail("bad common line");
            }
            if (line.has("base") && !line.number("base", base)) return fail("bad base");
            font->lineHeight_ = float(lineHeight);
            font->base_ = float(base);
            font->scaleW_ = int(scaleW);
            font->scaleH_ = int(scaleH);
            font->pages_.assign(std::size_t(pageCount), "");
            haveCommon = true;
        } else if (line.tag == "page") {
            long id = 0;
            if (!haveCommon) return fail("page before common");
            if (!line.number("id", id, 0, pageCount - 1)) return fail("bad page id");
            auto file = line.values.find("file");
            if (file == line.values.end() || file->second.empty()) return fail("page has no file");
            font->pages_[std::size_t(id)] = directory + file->second;
        } else if (line.tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
            if (!haveCommon) return fail("char before common");
            if (!line.number("id", id, 0, kMaxCharId) || !line.number("x", x, 0) ||
                !line.number("y", y, 0) || !line.number("width", w, 0) ||
                !line.number("height", h, 0) || !line.number("xoffset", xo) ||
                !line.number("yoffset", yo) || !line.number("xadvance", xa)) {
                return fail("bad char line");
            }
            if (line.has("page") && !line.number("page", page, 0, pageCount - 1)) {
                return fail("char on a page that does not exist");
            }
            BMGlyph g;
            g.rect = Rect(float(x), float(y), float(w), float(h));
            g.xOffset = float(xo);
            g.yOffset = float(yo);
            g.xAdvance = float(xa);
            g.page = int(page);
            font->glyphs_[uint32_t(id)] = g;
        } else if (line.tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!line.number("first", first, 0, kMaxCharId) ||
                !line.number("second", second, 0, kMaxCharId) || !line.number("amount", amount)) {
                return fail("bad kerning line");
            }
            font->kernings_[{uint32_t(first), uint32_t(second)}] = int(amount);
        }
        // info, chars and kernings lines carry nothing the labels use.
    }
    if (!haveCommon) {
        log("BMFont: no common line");
        return nullptr;
    }
    for (const auto& page : font->pages_) {
        if (page.empty()) {
            log("BMFont: a page has no file");
            return nullptr;
        }
    }
    font->retain();
    font->autorelease();
    return font.get();
}

const BMGlyph* BMFont::glyph(uint32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFont::kerning(uint32_t first, uint32_t second) const {
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

Texture2D* BMFont::pageTexture(int page) const {
    if (page < 0 || std::size_t(page) >= pages_.size()) return nullptr;
    return TextureCache::getInstance()->addImage(pages_[std::size_t(page)]);
}

}  // namespace eng
