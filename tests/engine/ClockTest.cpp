#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/Clock.h"
#include "tests/SkipOnWeb.h"

namespace {

using eng::TimeOfDay;

TEST(SettableClock, AdvanceCarriesMicrosecondsIntoSeconds) {
    struct Case {
        TimeOfDay start;
        int64_t advance;
        TimeOfDay expected;
    } cases[] = {
        {{10, 0}, 1, {10, 1}},
        {{10, 999999}, 1, {11, 0}},
        {{10, 500000}, 2700000, {13, 200000}},
        {{10, 0}, -1, {9, 999999}},
        {{10, 200000}, -1300000, {8, 900000}},
        {{10, 0}, -3000000, {7, 0}},
    };
    for (const auto& c : cases) {
        eng::SettableClock clock(c.start);
        clock.advanceMicroseconds(c.advance);
        EXPECT_EQ(clock.now().seconds, c.expected.seconds) << c.advance;
        EXPECT_EQ(clock.now().microseconds, c.expected.microseconds) << c.advance;
    }
}

// A 32-bit time_t (wasm32) ends in 2038; the local calendar must not.
TEST(Clock, LocalTimeGoesOnPast2038) {
    eng::SettableClock clock({4102488000, 0});  // 2100-01-01 12:00 UTC
    std::tm t = clock.localTime();
    EXPECT_EQ(t.tm_year + 1900, 2100);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
}

TEST(SettableClock, SixtyFramesAreAboutOneSecond) {
    eng::SettableClock clock({100, 0});
    for (int i = 0; i < 60; ++i) clock.advanceFrame();
    EXPECT_EQ(clock.now().seconds, 101);
    EXPECT_LT(clock.now().microseconds, 1000);
}

TEST(Clock, LocalTimeUsesTheProcessTimeZone) {
    SKIP_ON_WEB("TZ variable");
    const char* oldTz = std::getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    eng::SettableClock clock({1425686399, 0});  // 2015-03-06 23:59:59 UTC
    std::tm utc = clock.localTime();
    setenv("TZ", "CET-1", 1);  // one hour east: already the next day
    tzset();
    std::tm cet = clock.localTime();
    if (oldTz) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    EXPECT_EQ(utc.tm_year, 115);
    EXPECT_EQ(utc.tm_mon, 2);
    EXPECT_EQ(utc.tm_mday, 6);
    EXPECT_EQ(utc.tm_hour, 23);
    EXPECT_EQ(cet.tm_mday, 7);
    EXPECT_EQ(cet.tm_hour, 0);
}

TEST(Clock, SharedIsTheWallClockUntilAnotherIsInstalled) {
    TimeOfDay wall = eng::Clock::shared()->now();
    EXPECT_LE(std::llabs(wall.seconds - static_cast<int64_t>(std::time(nullptr))), 2);
    EXPECT_GE(wall.microseconds, 0);
    EXPECT_LT(wall.microseconds, 1000000);

    eng::SettableClock fixed({42, 7});
    eng::Clock::setShared(&fixed);
    EXPECT_EQ(eng::Clock::shared(), &fixed);
    EXPECT_EQ(eng::Clock::shared()->now().seconds, 42);
    eng::Clock::setShared(nullptr);
    EXPECT_NE(eng::Clock::shared(), &fixed);
    EXPECT_NE(eng::Clock::shared(), nullptr);
}

}  // namespace
