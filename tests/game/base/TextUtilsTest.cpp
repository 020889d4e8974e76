#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "TextUtils.h"

namespace {

// What printf's "%g" writes for the value: the text the saved records have always held.
std::string printfText(float value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return std::string(text, static_cast<std::size_t>(length));
}

// Numbers in records are whole numbers without a point, or "%g" text; files written by any
// build read the same.
TEST(TextUtils, NumbersAreWrittenAsTheRecordsHoldThem) {
    const std::pair<float, const char*> cases[] = {
        {0, "0"},
        {-0.0f, "-0"},
        {42, "42"},
        {-7, "-7"},
        {999999, "999999"},
        {1e6f, "1e+06"},
        {1.5f, "1.5"},
        {123.25f, "123.25"},
        {-2.75f, "-2.75"},
        {0.1f, "0.1"},
        {1234567.5f, "1.23457e+06"},
        {1e-5f, "1e-05"},
        {FLT_MAX, "3.40282e+38"},
        {INFINITY, "inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text) << text;
}

TEST(TextUtils, FractionsReadAsPrintfWritesThem) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = random();
        float value;
        if (i % 2) {
            std::memcpy(&value, &bits, sizeof value);  // any float at all
            if (std::isnan(value)) continue;
        } else {
            // Positions and angles as the table has them: quarters and tenths.
            value = static_cast<float>(static_cast<int>(bits % 400000) - 200000) / 4.0f +
                    static_cast<float>(bits % 10) * 0.1f;
        }
        ASSERT_EQ(numberText(value), printfText(value)) << i;
    }
}

}  // namespace
