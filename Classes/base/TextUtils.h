#pragma once
// Splitting and number reading for the game's record texts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Containers.h"
#include "engine/Geometry.h"

// The pieces of `text` between separators: the empty text gives none, a trailing separator
// adds no empty piece, and two separators in a row give an empty piece between them.
std::vector<std::string> splitPieces(const std::string& text, char separator);

// The same pieces as a new autoreleased array of new string objects.
eng::Array* componentByChar(const std::string& text, char separator);
eng::Array* componentByChar(const eng::String* text, char separator);

// The decimal number formed by the leading digits of `text` (an optional sign allowed), 0
// when there is none. Values beyond the type's range read as the nearest representable one.
int textIntValue(const std::string& text);
int64_t textLongValue(const std::string& text);
// A leading decimal floating number, 0 when there is none; clamped to the float range.
float textFloatValue(const std::string& text);

// A number as a default stream writes it ("%g"), quickly for whole numbers, which "%g"
// writes as integers: saved hands hold thousands of positions and rotations, most whole.
std::string numberText(float value);
// The same appended to `out`, and a decimal integer, and a point as x "," y: a saved hand's
// text is built in one buffer, without a string per number.
void appendNumber(std::string& out, float value);
void appendInteger(std::string& out, long value);
void appendPoint(std::string& out, const eng::Point& point);

// Sorts an array of number strings in place by value (stable bubble sort); returns it.
eng::Array* sortByAscend(eng::Array* array);
