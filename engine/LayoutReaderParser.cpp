// The syntax half of the layout reader: text to a tree of line records.
#include <cctype>
#include <string>
#include <vector>

#include "engine/LayoutReader.h"
#include "engine/Log.h"

namespace eng {

namespace {

constexpr const char* kHeader = "layout 1";
// Deeper trees are refused so that building and freeing them cannot exhaust the stack.
constexpr std::size_t kMaxDepth = 256;

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}

// Splits a node line (without its indent) into the record. Returns false for a line that
// cannot be read at all; a single bad attribute is logged and left out.
bool parseNodeLine(const std::string& text, const std::string& source, int lineNo,
                   LayoutRecord& record) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] != ' ') {
        if (!isNameChar(text[i])) {
            log("layout %s:%d: bad node type", source.c_str(), lineNo);
            return false;
        }
        record.type += text[i++];
    }
    while (i < n) {
        while (i < n && text[i] == ' ') ++i;
        if (i == n) break;
        std::size_t keyStart = i;
        while (i < n && isNameChar(text[i])) ++i;
        std::string key = text.substr(keyStart, i - keyStart);
        if (key.empty() || i == n || text[i] != '=') {
            // Not key=value: skip the word, unless it opens a quote we cannot find the end of.
            while (i < n && text[i] != ' ') {
                if (text[i] == '"') {
                    log("layout %s:%d: stray quote", source.c_str(), lineNo);
                    return false;
                }
                ++i;
            }
            log("layout %s:%d: bad attribute '%s'", source.c_str(), lineNo,
                text.substr(keyStart, i - keyStart).c_str());
            continue;
        }
        ++i;  // '='
        std::string value;
        if (i < n && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (text[i] == '"' || text[i] == '\\')) c = text[i++];
                value += c;
            }
            if (!closed || (i < n && text[i] != ' ')) {
                log("layout %s:%d: bad quoted value of '%s'", source.c_str(), lineNo, key.c_str());
                return false;
            }
        } else {
            while (i < n && text[i] != ' ') {
                if (text[i] == '"') {
                    log("layout %s:%d: stray quote", source.c_str(), lineNo);
                    return false;
                }
                value += text[i++];
            }
        }
        bool replaced = false;
        for (auto& attribute : record.attributes) {
            if (attribute.first == key) {
                log("layout %s:%d: attribute '%s' given twice", source.c_str(), lineNo,
                    key.c_str());
                attribute.second = value;
                replaced = true;
            }
        }
        if (!replaced) record.attributes.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

}  // namespace

const std::string* LayoutRecord::find(const std::string& key) const {
    for (const auto& attribute : attributes) {
        if (attribute.first == key) return &attribute.second;
    }
    return nullptr;
}

bool parseLayout(const std::string& input, const std::string& source, LayoutRecord& root) {
    root = LayoutRecord();
    std::string text = input;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }

    if (lines.empty() || lines[0] != kHeader) {
        log("layout %s: bad header (expected \"%s\")", source.c_str(), kHeader);
        return false;
    }

    bool haveRoot = false;
    // Ancestors of the next line: stack[k] is the open record at level k.
    std::vector<LayoutRecord*> stack;
    // Lines indented deeper than this many spaces belong to a skipped line.
    std::size_t skipDeeperThan = std::string::npos;

    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const int lineNo = static_cast<int>(index) + 1;
        std::size_t spaces = line.find_first_not_of(' ');
        if (spaces == std::string::npos) continue;  // blank
        if (line[spaces] == '#') continue;          // comment
        if (std::isspace(static_cast<unsigned char>(line[spaces])) != 0) {
            // A tab (or other white space) in the indent: its depth is unknown, so only this
            // line is dropped.
            log("layout %s:%d: indent must be spaces; line skipped", source.c_str(),
                static_cast<int>(index) + 1);
            continue;
        }
        if (skipDeeperThan != std::string::npos) {
            if (spaces > skipDeeperThan) continue;
            skipDeeperThan = std::string::npos;
        }
        const std::size_t level = spaces / 2;
        auto skip = [&](const char* why) {
            log("layout %s:%d: %s; line skipped", source.c_str(), lineNo, why);
            skipDeeperThan = spaces;
        };
        if (spaces % 2 != 0) {
            skip("indent is not a multiple of two spaces");
        } else if (level == 0 && haveRoot) {
            skip("more than one root");
        } else if (level > stack.size()) {
            skip("indented more than one level deeper than its parent");
        } else if (level >= kMaxDepth) {
            skip("nested too deep");
        } else {
            LayoutRecord record;
            record.line = lineNo;
            if (!parseNodeLine(line.substr(spaces), source, lineNo, record)) {
                skipDeeperThan = spaces;
            } else if (level == 0) {
                root = std::move(record);
                stack.assign(1, &root);
            } else {
                stack.resize(level);
                LayoutRecord* parent = stack.back();
                parent->children.push_back(std::move(record));
                stack.push_back(&parent->children.back());
            }
        }
        if (level == 0 && !haveRoot) {
            haveRoot = true;
            if (stack.empty()) {
                log("layout %s: no valid root", source.c_str());
                return false;
            }
        }
    }
    if (!haveRoot) {
        log("layout %s: no root node", source.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
