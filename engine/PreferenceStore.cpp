#include "engine/PreferenceStore.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/AtomicFile.h"
#include "engine/BackgroundWriter.h"
#include "engine/Log.h"

namespace eng {

namespace {

// File format: a header line, then one "key=value" line per key, sorted by key. In keys and
// values a backslash, newline, carriage return and (in keys) "=" are escaped with a backslash.
constexpr const char* kHeader = "# preferences 1";

// How long a flush waits for the writer at most.
constexpr std::chrono::seconds kFlushBound{5};

void appendEscaped(std::string& out, const std::string& text, bool isKey) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '=':
                out += isKey ? "\\=" : "=";
                break;
            default:
                out += c;
        }
    }
}

// Unescapes text[begin, end); stops at an unescaped '=' when `stopAtEquals`. Returns the
// index where it stopped, or npos for a bad escape.
size_t unescape(const std::string& text, size_t begin, size_t end, bool stopAtEquals,
                std::string& out) {
    size_t i = begin;
    while (i < end) {
        char c = text[i];
        if (c == '=' && stopAtEquals) return i;
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= end) return std::string::npos;
        switch (text[i + 1]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '=':
                out += '=';
                break;
            default:
                return std::string::npos;
        }
        i += 2;
    }
    return i;
}

PreferenceStore*& instanceSlot() {
    static PreferenceStore* instance = nullptr;
    return instance;
}

}  // namespace

std::string PreferenceStore::serialize(const std::map<std::string, std::string>& values) {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        appendEscaped(out, key, true);
        out += '=';
        appendEscaped(out, value, false);
        out += '\n';
    }
    return out;
}

bool PreferenceStore::parse(const std::string& text, std::map<std::string, std::string>& values) {
    values.clear();
    std::string header = kHeader;
    if (text.compare(0, header.size() + 1, header + "\n") != 0) return false;
    size_t pos = header.size() + 1;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) return false;  // a cut-off last line
        std::string key, value;
        size_t equals = unescape(text, pos, eol, true, key);
        if (equals == std::string::npos || equals == eol) return false;
        if (unescape(text, equals + 1, eol, false, value) == std::string::npos) return false;
        values[key] = std::move(value);
        pos = eol + 1;
    }
    return true;
}

PreferenceStore::PreferenceStore() = default;

// The writer's thread runs what was handed in before it ends.
PreferenceStore::~PreferenceStore() = default;

PreferenceStore* PreferenceStore::getInstance() {
    PreferenceStore*& instance = instanceSlot();
    if (!instance) instance = new PreferenceStore();
    return instance;
}

void PreferenceStore::resetForTests() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

std::string PreferenceStore::getFilePath() const {
    if (directory_.empty()) return "";
    std::string path = directory_;
    if (path.back() != '/') path += '/';
    return path + kFileName;
}

void PreferenceStore::setDirectory(const std::string& dir) {
    // A write still running may be of the file about to be read.
    if (writer_) writer_->flush(kFlushBound);
    directory_ = dir;
    values_.clear();
    dirty_ = false;
    std::string path = getFilePath();
    if (path.empty()) return;
    std::string text;
    if (!readFile(path, text, kMaxFileBytes)) {
        if (fileExists(path)) log("preferences: cannot read %s, starting empty", path.c_str());
        return;
    }
    if (!parse(text, values_)) {
        values_.clear();
        log("preferences: %s is damaged, starting empty", path.c_str());
    }
}

std::optional<std::string> PreferenceStore::lookup(const std::string& key) const {
    if (backend_) return backend_->value(key);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return lookup(key).has_value();
}

std::string PreferenceStore::getStringForKey(const std::string& key,
                                             const std::string& defaultValue) const {
    return lookup(key).value_or(defaultValue);
}

int PreferenceStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const std::optional<std::string> text = lookup(key);
    if (!text) return defaultValue;
    long long v = std::strtoll(text->c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

bool PreferenceStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::optional<std::string> text = lookup(key);
    return text ? *text == "true" : defaultValue;
}

float PreferenceStore::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double PreferenceStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    const std::optional<std::string> text = lookup(key);
    return text ? std::strtod(text->c_str(), nullptr) : defaultValue;
}

void PreferenceStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void PreferenceStore::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void PreferenceStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void PreferenceStore::setFloatForKey(const std::string& key, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    set(key, buffer);
}

void PreferenceStore::setDoubleForKey(const std::string& key, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    set(key, buffer);
}

void PreferenceStore::deleteValueForKey(const std::string& key) {
    if (backend_) {
        if (!backend_->setValue(key, std::nullopt))
            log("preferences: cannot remove %s", key.c_str());
        return;
    }
    if (values_.erase(key) == 0) return;
    dirty_ = true;
    writeInBackground();
}

void PreferenceStore::set(const std::string& key, std::string value) {
    if (backend_) {
        if (!backend_->setValue(key, value)) log("preferences: cannot keep %s", key.c_str());
        return;
    }
    values_[key] = std::move(value);
    dirty_ = true;
    writeInBackground();
}

void PreferenceStore::writeInBackground() {
    const std::string path = getFilePath();
    if (path.empty()) return;  // no directory yet: kept in memory
    if (!writer_) writer_ = std::make_unique<BackgroundWriter>();
    writer_->submit([path, text = serialize(values_)] {
        int error = 0;
        if (writeFileAtomically(path, text, &error)) return std::string();
        return std::string("preferences: ") + std::strerror(error);
    });
    dirty_ = false;
}

bool PreferenceStore::flush() {
    if (dirty_) writeInBackground();
    if (dirty_) return false;
    if (!writer_) return true;
    const bool done = writer_->flush(kFlushBound);
    // The write logged why it failed; the next flush or set writes again.
    if (!writer_->takeFailures().empty()) dirty_ = true;
    return done && !dirty_;
}

}  // namespace eng
