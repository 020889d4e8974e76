/*
 * Helpers that load asset files and check or measure their contents for tests. The plist readers
 * take a path and go through readFile and topDict, while the binary, font and layout readers take
 * bytes or text already in memory, so they also work on output that was not saved to disk. Binary
 * formats are read at fixed offsets through be32, le32 and le16, after a length check that keeps
 * those reads in range. Failure comes back as nullopt or false, with a reason in the optional
 * error string for .pvr.ccz and layout input.
 */
#include "PackReader.h"

#include <sys/stat.h>
#include <tinyxml2.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace packtest {

std::string assetsDir() {
    return BJ_ASSETS_DIR;
}

// Binary mode keeps the bytes exactly as stored, which the size and header checks depend on. An
// empty file gives an empty string; nullopt means that it could not be opened.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A directory gives false even though stat succeeds on it.
bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// The returned element belongs to doc, so the caller must keep doc alive while using it. The text
// may go out of scope here because tinyxml2 parses its own copy.
const tinyxml2::XMLElement* topDict(tinyxml2::XMLDocument& doc, const std::string& path) {
    const auto text = readFile(path);
    if (!text || doc.Parse(text->c_str(), text->size()) != tinyxml2::XML_SUCCESS) return nullptr;
    const auto* plist = doc.FirstChildElement("plist");
    return plist ? plist->FirstChildElement("dict") : nullptr;
}

// A plist dict stores each key followed by its value as siblings, so the value is the element
// right after the matching key. The dict must not be null; an absent key gives null.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* key) {
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
    return nullptr;
}

// Accepting null lets callers chain it onto valueOf: a missing entry becomes an empty text, which
// then fails their sscanf count.
std::string textOf(const tinyxml2::XMLElement* e) {
    return e && e->GetText() ? e->GetText() : "";
}

// Big-endian: bytes 00 00 01 2C give 300. The uint8_t cast comes first because a plain char may be
// signed, and a byte such as 0xFF would otherwise spread ones over the higher bits. The caller
// guarantees four bytes from at.
uint32_t be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}

uint16_t le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// "key=value" pairs of one BMFont line; quoted values lose their quotes.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> f;
    // Starting at the first space skips the tag; a line without a space yields an empty map.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        // A quoted value may contain spaces, so it ends at the next quote instead: file="a b.png"
        // gives a b.png. Without a closing quote, parsing stops and keeps the pairs found so far.
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            if (end == std::string::npos) break;
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq);
            value = line.substr(eq + 1, end == std::string::npos ? end : end - eq - 1);
        }
        f[key] = value;
        i = end;
    }
    return f;
}

}  // namespace

std::optional<std::map<std::string, std::string>> readStringDict(const std::string& path) {
    tinyxml2::XMLDocument doc;
    const auto* dict = topDict(doc, path);
    if (!dict) return std::nullopt;
    std::map<std::string, std::string> out;
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* v = k->NextSiblingElement();
        // One value of another type rejects the whole dictionary, so a caller never gets a partial
        // map.
        if (!v || std::string(v->Name()) != "string") return std::nullopt;
        out[textOf(k)] = textOf(v);
    }
    return out;
}

std::optional<Atlas> readAtlas(const std::string& path) {
    tinyxml2::XMLDocument doc;
    const auto* dict = topDict(doc, path);
    if (!dict) return std::nullopt;
    const auto* frames = valueOf(dict, "frames");
    const auto* meta = valueOf(dict, "metadata");
    if (!frames || !meta) return std::nullopt;
    Atlas a;
    a.texture = textOf(valueOf(meta, "textureFileName"));
    // Both numbers must convert: "{512,256}" sets width 512 and height 256, while an absent size
    // reads as an empty text and fails.
    if (std::sscanf(textOf(valueOf(meta, "size")).c_str(), "{%d,%d}", &a.width, &a.height) != 2)
        return std::nullopt;
    for (auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* f = k->NextSiblingElement("dict");
        if (!f) return std::nullopt;
        FrameRect r;
        // "{{2,3},{40,50}}" gives x 2, y 3, w 40, h 50. One frame that does not yield four numbers
        // fails the whole atlas.
        if (std::sscanf(textOf(valueOf(f, "frame")).c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w,
                        &r.h) != 4)
            return std::nullopt;
        a.frames[textOf(k)] = r;
    }
    return a;
}

bool pngSize(const std::string& b, int& w, int& h) {
    // IHDR is the first chunk: after the 8-byte signature and a 4-byte length comes its type at
    // 12, then width at 16 and height at 20, so 24 bytes are enough.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
    w = static_cast<int>(be32(b, 16));
    h = static_cast<int>(be32(b, 20));
    return true;
}

bool pvrCczSize(const std::string& b, int& w, int& h, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (b.size() < 16 || b.compare(0, 4, "CCZ!") != 0) return fail("no CCZ! header");
    if (b[4] != 0 || b[5] != 0 || b[6] != 0 || b[7] != 2) return fail("not zlib version 2");
    // The CCZ header is big-endian, whereas the PVR header inside it is little-endian, hence be32
    // here and le32 below.
    const uLongf expected = be32(b, 12);
    std::string pvr(expected, '\0');
    // On entry got is the room in the buffer, and uncompress replaces it with the bytes written.
    // Comparing it with expected catches a stream that ends short of the stated length.
    uLongf got = expected;
    if (uncompress(reinterpret_cast<Bytef*>(&pvr[0]), &got,
                   reinterpret_cast<const Bytef*>(b.data() + 16), b.size() - 16) != Z_OK ||
        got != expected)
        return fail("zlib stream does not inflate to the stated length");
    if (pvr.size() < 52 || le32(pvr, 0) != 0x03525650) return fail("no PVR v3 header");
    if (pvr.compare(8, 8, std::string("rgba\x08\x08\x08\x08", 8)) != 0) return fail("not RGBA8888");
    // PVR v3 stores height before width.
    h = static_cast<int>(le32(pvr, 24));
    w = static_cast<int>(le32(pvr, 28));
    // With no metadata the pixels follow the 52-byte header directly, four bytes each: a 2 by 3
    // image must be 52 + 24 = 76 bytes. Casting w first makes the product a size_t.
    if (le32(pvr, 48) != 0 || pvr.size() != 52 + size_t(w) * h * 4)
        return fail("pixel data does not match the size");
    return true;
}

bool jpegSize(const std::string& b, int& w, int& h) {
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return false;
    size_t i = 2;
    // The bound keeps the furthest byte read, i + 8, inside the data.
    while (i + 9 < b.size()) {
        if (uint8_t(b[i]) != 0xFF) return false;
        const uint8_t marker = uint8_t(b[i + 1]);
        const size_t len = (size_t(uint8_t(b[i + 2])) << 8) | uint8_t(b[i + 3]);
        // Baseline and progressive frame headers share this layout: a precision byte at i + 4,
        // then height and width, both big-endian.
        if (marker == 0xC0 || marker == 0xC2) {
            h = (uint8_t(b[i + 5]) << 8) | uint8_t(b[i + 6]);
            w = (uint8_t(b[i + 7]) << 8) | uint8_t(b[i + 8]);
            return true;
        }
        // The length counts its own two bytes but not the marker's two, so a segment at 2 with
        // length 16 is followed by one at 20.
        i += 2 + len;
    }
    return false;
}

std::optional<Font> readFnt(const std::string& text) {
    Font f;
    std::istringstream in(text);
    std::string line;
    bool sawInfo = false, sawCommon = false;
    while (std::getline(in, line)) {
        const std::string tag = line.substr(0, line.find(' '));
        auto kv = fields(line);
        if (tag == "info") {
            sawInfo = true;
        } else if (tag == "common") {
            sawCommon = true;
            f.scaleW = std::stoi(kv["scaleW"]);
            f.scaleH = std::stoi(kv["scaleH"]);
            f.lineHeight = std::stoi(kv["lineHeight"]);
        } else if (tag == "page") {
            f.page = kv["file"];
        } else if (tag == "char") {
            f.chars[std::stoi(kv["id"])] = {std::stoi(kv["x"]), std::stoi(kv["y"]),
                                            std::stoi(kv["width"]), std::stoi(kv["height"])};
        }
    }
    // Info, common and a page name are required, but a font without any char line is still
    // accepted.
    if (!sawInfo || !sawCommon || f.page.empty()) return std::nullopt;
    return f;
}

std::optional<Wav> readWav(const std::string& b) {
    // Only the plain 44-byte header is accepted, with data straight after the format block. The
    // RIFF size leaves out its first 8 bytes, so a 50-byte file must state 42.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        le32(b, 4) != b.size() - 8 || b.compare(36, 4, "data") != 0)
        return std::nullopt;
    Wav w;
    w.format = le16(b, 20);
    w.channels = le16(b, 22);
    w.sampleRate = static_cast<int>(le32(b, 24));
    w.bits = le16(b, 34);
    w.dataBytes = le32(b, 40);
    if (w.dataBytes != b.size() - 44) return std::nullopt;
    return w;
}

std::optional<std::vector<LayoutNode>> readLayout(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    // Captures line by reference, so the message quotes the line being parsed at the time of
    // failure.
    auto fail = [&](const std::string& why) {
        if (error) *error = why + ": " + line;
        return std::nullopt;
    };
    if (!std::getline(in, line) || line != "layout 1") return fail("bad header");
    std::vector<LayoutNode> nodes;
    while (std::getline(in, line)) {
        size_t spaces = line.find_first_not_of(' ');
        if (spaces == std::string::npos || line[spaces] == '#') continue;
        if (spaces % 2 != 0) return fail("odd indent");
        LayoutNode n;
        n.depth = static_cast<int>(spaces / 2);
        // The first node must be at depth 0 and later ones at 1 or more, which leaves a single
        // root. A node may go only one level deeper than the node before it but may return up by
        // several.
        if (nodes.empty() ? n.depth != 0 : (n.depth == 0 || n.depth > nodes.back().depth + 1))
            return fail("bad nesting");
        size_t i = line.find(' ', spaces);
        n.type = line.substr(spaces, i == std::string::npos ? i : i - spaces);
        while (i != std::string::npos && i < line.size()) {
            // Here i is on the space before an attribute; both branches below leave it on the next
            // such space or at npos.
            ++i;
            const size_t eq = line.find('=', i);
            if (eq == std::string::npos) return fail("attribute without =");
            const std::string key = line.substr(i, eq - i);
            std::string value;
            if (eq + 1 < line.size() && line[eq + 1] == '"') {
                size_t j = eq + 2;
                for (; j < line.size() && line[j] != '"'; ++j) {
                    // A backslash makes the next character literal, so \" adds a quote to the
                    // value instead of ending it.
                    if (line[j] == '\\' && j + 1 < line.size()) ++j;
                    value += line[j];
                }
                if (j >= line.size()) return fail("unterminated quote");
                i = j + 1;
                if (i < line.size() && line[i] != ' ') return fail("text after quote");
                if (i >= line.size()) i = std::string::npos;
            } else {
                i = line.find(' ', eq);
                value = line.substr(eq + 1, i == std::string::npos ? i : i - eq - 1);
            }
            if (key.empty() || value.empty()) return fail("empty attribute");
            n.attrs[key] = value;
        }
        nodes.push_back(n);
    }
    if (nodes.empty()) return fail("no root");
    return nodes;
}

}  // namespace packtest
