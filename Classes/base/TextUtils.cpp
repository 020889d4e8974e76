/*
 * Splits record texts into pieces, reads numbers from them and writes numbers back as text. The
 * readers clamp instead of failing, and the writers append to a caller's buffer so that long texts
 * need no temporary strings. sortByAscend uses the integer reader to order an array of number
 * strings.
 */
#include "TextUtils.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::vector<std::string> splitPieces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Testing start against the size is what drops a trailing empty piece: "1,,2," gives "1", ""
    // and "2", and then start equals the size and the loop ends.
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

eng::Array* componentByChar(const std::string& text, char separator) {
    std::vector<std::string> pieces = splitPieces(text, separator);
    eng::Array* array = eng::Array::createWithCapacity(pieces.size());
    for (const std::string& piece : pieces) array->addObject(eng::String::create(piece));
    return array;
}

eng::Array* componentByChar(const eng::String* text, char separator) {
    return componentByChar(text ? text->getString() : std::string(), separator);
}

int64_t textLongValue(const std::string& text) {
    // 64 bits on every target (a `long` is 32 on wasm32 and 32-bit Android); strtoll clamps
    // on overflow.
    return std::strtoll(text.c_str(), nullptr, 10);
}

int textIntValue(const std::string& text) {
    int64_t value = textLongValue(text);
    // Clamp while the value still has 64 bits; casting first would lose the high bits, and
    // 4294967297 would typically read as 1.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float textFloatValue(const std::string& text) {
    double value = std::strtod(text.c_str(), nullptr);
    // strtod accepts the text "nan", and fmin would turn a NaN into FLT_MAX, so it is caught
    // before the clamp. Infinity needs no such test, as the clamp brings it to FLT_MAX.
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, value)));
}

std::string numberText(float value) {
    std::string text;
    appendNumber(text, value);
    return text;
}

void appendNumber(std::string& out, float value) {
    // The integer path is taken only where "%g" would give the same text. From a million on, "%g"
    // changes to an exponent (999999 stays "999999", 1000000 becomes "1e+06"), and it writes
    // negative zero as "-0", which an integer cannot hold. NaN and infinity fail the tests too.
    if (value == std::trunc(value) && std::fabs(value) < 1e6f &&
        !(value == 0 && std::signbit(value))) {
        appendInteger(out, static_cast<long>(value));
        return;
    }
    char text[32];
#ifdef __cpp_lib_to_chars
    // The text of "%g" (six significant digits) at a fraction of printf's cost: a table's
    // checkpoint writes some thousand of these.
    const std::to_chars_result end = std::to_chars(
        text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 6);
    out.append(text, end.ptr);
#else
    int length = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    if (length > 0) out.append(text, static_cast<std::size_t>(length));
#endif
}

void appendInteger(std::string& out, long value) {
    // A 64-bit long takes at most 20 characters with its sign. to_chars writes no terminator,
    // hence the append up to end.ptr.
    char text[24];
    std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    out.append(text, end.ptr);
}

void appendPoint(std::string& out, const eng::Point& point) {
    appendNumber(out, point.x);
    out += ',';
    appendNumber(out, point.y);
}

eng::Array* sortByAscend(eng::Array* array) {
    if (!array) return array;
    auto value = [array](std::size_t i) {
        auto* text = dynamic_cast<eng::String*>(array->objectAtIndex(i));
        return text ? textIntValue(text->getString()) : 0;
    };
    std::size_t unsorted = array->count();
    while (unsorted > 1) {
        std::size_t lastSwap = 0;
        for (std::size_t i = 1; i < unsorted; ++i) {
            // The strict comparison leaves equal values in their order. Entries that are not
            // strings count as 0.
            if (value(i) < value(i - 1)) {
                array->exchangeObjectAtIndex(i - 1, i);
                lastSwap = i;
            }
        }
        // Everything from the last swap onward is already in place. For 3, 1, 2, 5 the first pass
        // gives 1, 2, 3, 5 with its last swap at index 2, the second pass looks at two entries,
        // swaps none, and sets this to 0, which ends the loop.
        unsorted = lastSwap;
    }
    return array;
}
