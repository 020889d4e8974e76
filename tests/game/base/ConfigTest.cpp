#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "Config.h"
#include "RecordsTestSupport.h"
#include "TextUtils.h"
#include "engine/Clock.h"

namespace {

class ConfigTest : public records_test::RecordsFixture {};

std::vector<std::string> texts(const eng::Array* array) {
    std::vector<std::string> out;
    for (eng::Ref* item : *array) out.push_back(static_cast<eng::String*>(item)->getString());
    return out;
}

TEST_F(ConfigTest, DefaultsThatGameplayDependsOn) {
    for (int i = 0; i < 20; ++i) {
        eng::RefPtr<Config> config(new Config());
        config->release();
        EXPECT_GE(config->getRecycleCardsCountLeft(), 90);
        EXPECT_LE(config->getRecycleCardsCountLeft(), 119);
    }
    eng::RefPtr<Config> config(new Config());
    config->release();
    int startingChips = config->getChips100() * 100 + config->getChips50() * 50 +
                        config->getChips25() * 25 + config->getChips10() * 10 +
                        config->getChips5() * 5 + config->getChips1();
    EXPECT_EQ(startingChips, 500);
    EXPECT_EQ(config->getCurPlayMode(), GAME_MODE_NORMAL);
    EXPECT_EQ(config->getCurrentLayer(), 0);
    EXPECT_FLOAT_EQ(config->getNotDealPosXShift(), 5.25f);
    EXPECT_GT(config->getClueMoveSpeed_Slow(), 0);
    EXPECT_GT(config->getCardMoveSpeed_Traning(), 0);
    EXPECT_EQ(config->gethintTable()->count(), 27u);

    const int unlock[] = {0, 2100, 6000, 15000, 30000, 50000, 80000};
    const int minBet[] = {1, 5, 10, 25, 50, 100, 200};
    for (int desk = 1; desk <= 7; ++desk) {
        EXPECT_EQ(config->getUnlockChipsCount(desk), unlock[desk - 1]) << desk;
        EXPECT_EQ(config->getMinBet(desk), minBet[desk - 1]) << desk;
    }
    EXPECT_EQ(config->getDeskName(MAP_LEVEL_BELLAGIO), "Bellagio");
    EXPECT_EQ(config->getMinBet(0), 0);
    EXPECT_EQ(config->getMinBet(8), 0);

    EXPECT_EQ(texts(config->getChipTypeList()),
              (std::vector<std::string>{"1", "5", "10", "25", "50", "100", "500", "1000", "5000",
                                        "10000", "50000", "100000"}));
}

TEST_F(ConfigTest, TableMinimumBetIsNoneAtTheFirstCasinoAndInTraining) {
    eng::RefPtr<Config> config(new Config());
    config->release();
    struct Case {
        GAME_MODE_INDEX mode;
        int desk;
        int minimum;
    };
    for (const Case& c : {Case{GAME_MODE_NORMAL, 1, 0}, Case{GAME_MODE_NORMAL, 3, 10},
                          Case{GAME_MODE_NORMAL, 7, 200}, Case{GAME_MODE_NORMAL, 8, 0},
                          Case{GAME_MODE_TRAINING, 3, 0}, Case{GAME_MODE_TRAINING, 7, 0}}) {
        config->setCurPlayMode(c.mode);
        EXPECT_EQ(config->getTableMinimumBet(c.desk), c.minimum)
            << "mode " << c.mode << ", casino " << c.desk;
    }
}

TEST_F(ConfigTest, RandomNumbersStayInBoundsAndCoverTheRange) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(Config::getRandomNumber(0, 1), 0);
        int v = Config::getRandomNumber(90, 120);
        ASSERT_GE(v, 90);
        ASSERT_LT(v, 120);
        seen.insert(v);
        int w = Config::getRandomNumber();
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 100);
        int n = Config::getRandomNumber(-30, 31);
        ASSERT_GE(n, -30);
        ASSERT_LE(n, 30);
    }
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(Config::getRandomNumber(5, 5), 5);
    EXPECT_EQ(Config::getRandomNumber(5, 2), 5);
}

TEST_F(ConfigTest, SeedingRepeatsTheLrand48Sequence) {
    srand48(12345);
    std::vector<long> expected;
    for (int i = 0; i < 50; ++i) expected.push_back(lrand48());
    Config::setRandomSeed(12345);
    for (long value : expected) {
        EXPECT_EQ(Config::getRandomNumber(0, 1 << 30), static_cast<int>(value % (1 << 30)));
    }
    // A pinned seed is not replaced by the clock when a Config is built.
    Config::setRandomSeed(7);
    int first = Config::getRandomNumber(0, 1000000);
    Config::setRandomSeed(7);
    eng::RefPtr<Config> config(new Config());
    config->release();
    int threshold = config->getRecycleCardsCountLeft();
    int afterConfig = Config::getRandomNumber(0, 1000000);
    Config::setRandomSeed(7);
    EXPECT_EQ(Config::getRandomNumber(90, 120), threshold);
    EXPECT_EQ(Config::getRandomNumber(0, 1000000), afterConfig);
    Config::setRandomSeed(7);
    EXPECT_EQ(Config::getRandomNumber(0, 1000000), first);
}

TEST_F(ConfigTest, PointInRectangle) {
    const double kHalfPi = 1.5707963267948966;
    struct Case {
        eng::Point center;
        float angle, width, height;
        eng::Point point;
        bool inside;
    } cases[] = {
        {{100, 100}, 0, 40, 20, {100, 100}, true},  // the centre itself
        {{100, 100}, 0.7f, 40, 20, {100, 100}, true},
        {{100, 100}, 0, 40, 20, {120, 100}, true},  // right edge, |dx| = width / 2
        {{100, 100}, 0, 40, 20, {80, 100}, true},   // left edge
        {{100, 100}, 0, 40, 20, {121, 100}, false},
        {{100, 100}, 0, 40, 20, {100, 110}, true},  // top edge
        {{100, 100}, 0, 40, 20, {100, 111}, false},
        {{100, 100}, 0, 40, 20, {100, 90}, true},  // below, folded onto above
        {{100, 100}, 0, 40, 20, {119, 109}, true},
        {{100, 100}, 0, 40, 20, {119, 111}, false},
        {{0, 0}, static_cast<float>(kHalfPi), 40, 20, {0, 19}, true},  // quarter turn
        {{0, 0}, static_cast<float>(kHalfPi), 40, 20, {15, 0}, false},
        {{0, 0}, static_cast<float>(kHalfPi), 40, 20, {9, 0}, true},
        {{0.1f, 0.3f}, 0, 4, 4, {0.3f, 0.3f}, true},  // tiny offsets along one axis
        {{0.1f, 0.3f}, 0, 4, 4, {0.1f, 0.3000001f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Config::isPointInRectangle(c.center, c.angle, c.width, c.height, c.point),
                  c.inside)
            << "point (" << c.point.x << ", " << c.point.y << ") angle " << c.angle;
    }
}

TEST_F(ConfigTest, PointInRound) {
    struct Case {
        eng::Point point;
        bool inside;
    } cases[] = {
        {{50, 50}, true},  {{59.9f, 50}, true}, {{60, 50}, false},  // on the circle: outside
        {{50, 40}, false}, {{57, 57}, true},    {{58, 58}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Config::isPointInRound({50, 50}, 20, c.point), c.inside)
            << c.point.x << ", " << c.point.y;
    }
}

class DateTest : public records_test::RecordsFixture {};

TEST_F(DateTest, TodayIsWrittenWithoutLeadingZeros) {
    clock_.set({1425729600, 0});  // 2015-03-07 12:00 UTC
    EXPECT_EQ(Config::getTodaydaysStr()->getString(), "2015-3-7");
    clock_.set({1451606399, 0});  // 2015-12-31 23:59:59 UTC
    EXPECT_EQ(Config::getTodaydaysStr()->getString(), "2015-12-31");
}

TEST_F(DateTest, TimeCompare) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"2015-3-7", "2015-3-8", 1},   {"2015-3-8", "2015-3-7", 3},
        {"2015-3-7", "2015-3-7", 2},   {"2015-3-7", "2015-03-07", 2},  // compared as numbers
        {"2015-10-1", "2015-9-30", 3}, {"2014-12-31", "2015-1-1", 1},
        {"2015-3", "2015-3-7", 0},     {"2015-3-7", "", 0},
        {"2015-3-7-1", "2015-3-7", 0}, {"x-y-z", "0-0-0", 2},  // not numbers read as 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Config::timeCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(Config::timeCompare(nullptr, eng::String::create("2015-3-7")), 0);
}

TEST_F(DateTest, AddDaysAcrossMonthsYearsAndLeapDays) {
    struct Case {
        const char* date;
        int days;
        const char* expected;
    } cases[] = {
        {"2015-3-7", 0, "2015-3-7"},
        {"2015-3-7", 1, "2015-3-8"},
        {"2015-1-31", 1, "2015-2-1"},
        {"2015-2-28", 1, "2015-3-1"},
        {"2016-2-28", 1, "2016-2-29"},
        {"2016-2-29", 1, "2016-3-1"},
        {"1900-2-28", 1, "1900-3-1"},
        {"2000-2-28", 1, "2000-2-29"},
        {"2015-12-31", 1, "2016-1-1"},
        {"2015-1-1", 365, "2016-1-1"},
        {"2016-1-1", 366, "2017-1-1"},
        {"2015-12-31", 60, "2016-2-29"},
        {"2015-03-07", 1, "2015-3-8"},
        {"2015-1-1", 146097, "2415-1-1"},
        {"2015-1-99999999999", 0, "273792715-9-12"},
        {"2015-13-1", 1, "2015-13-1"},  // no such month: unchanged
        {"2015-4294967297-1", 1, "2015-4294967297-1"},
        {"2015-1-99999999999999999999", 5, "2015-1-99999999999999999999"},
        {"99999999999999999999-1-1", 5, "99999999999999999999-1-1"},
    };
    for (const Case& c : cases) {
        eng::String* result = Config::aNewTimeAddDays(c.date, c.days);
        ASSERT_NE(result, nullptr) << c.date;
        EXPECT_EQ(result->getString(), c.expected) << c.date << " + " << c.days;
    }
    EXPECT_EQ(Config::aNewTimeAddDays("2015-3", 1), nullptr);
    EXPECT_EQ(Config::aNewTimeAddDays("", 1), nullptr);
    EXPECT_EQ(Config::aNewTimeAddDays(static_cast<eng::String*>(nullptr), 1), nullptr);
}

TEST_F(ConfigTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(Config::isLeapYear(2016));
    EXPECT_TRUE(Config::isLeapYear(2000));
    EXPECT_FALSE(Config::isLeapYear(1900));
    EXPECT_FALSE(Config::isLeapYear(2015));
    EXPECT_EQ(Config::getDays(2016, 2), 29);
    EXPECT_EQ(Config::getDays(2015, 2), 28);
    EXPECT_EQ(Config::getDays(2015, 4), 30);
    EXPECT_EQ(Config::getDays(2015, 12), 31);
    EXPECT_EQ(Config::getDays(2015, 13), 0);
}

TEST_F(ConfigTest, ComponentByCharFollowsTheLineRule) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b", {"a", "b"}},
        {"a;b;", {"a", "b"}},  // trailing separator adds nothing
        {"a;;b", {"a", "", "b"}},
        {";", {""}},
        {";;", {"", ""}},
        {";a", {"", "a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(Config::componentByChar(c.text, ';')), c.pieces) << '"' << c.text << '"';
        EXPECT_EQ(texts(componentByChar(c.text, ';')), c.pieces) << '"' << c.text << '"';
    }
    EXPECT_EQ(Config::componentByChar(static_cast<eng::String*>(nullptr), ';')->count(), 0u);
}

TEST_F(ConfigTest, NumberPiecesReadLeniently) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"-17", -17},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2015-3-7", 2015},
        {"99999999999999999999999", 2147483647},  // more digits than an int holds
        {"-99999999999999999999999", -2147483647 - 1},
        {"2147483648", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(textIntValue(c.text), c.value) << c.text;
    EXPECT_EQ(textLongValue("1425729600"), 1425729600L);
}

TEST_F(ConfigTest, PointTexts) {
    EXPECT_EQ(Config::pointToString({12.5f, -3})->getString(), "12.5,-3");
    EXPECT_EQ(Config::pointToString({400, 240})->getString(), "400,240");
    struct Case {
        const char* text;
        eng::Point point;
    } cases[] = {
        {"12.5,-3", {12.5f, -3}},
        {"400,240", {400, 240}},
        {" 12.5,7", {12.5f, 7}},
        {"1,2,3", {1, 2}},
        {"", {0, 0}},
        {"abc,def", {0, 0}},
        {"7", {7, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Config::stringToPoint(c.text), c.point) << c.text;
}

TEST_F(ConfigTest, Base64RoundTripAndDecodingStops) {
    struct Case {
        std::string plain;
        const char* encoded;
    } cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\x00\x10", 3), "/wAQ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Config::base64SaveData(c.plain)->getString(), c.encoded);
        EXPECT_EQ(Config::base64ParseData(c.encoded)->getString(), c.plain);
    }
    EXPECT_EQ(Config::base64ParseData("Zm9v=YmFy")->getString(), "foo");
    EXPECT_EQ(Config::base64ParseData("Zm9v\nYmFy")->getString(), "foo");
    EXPECT_EQ(Config::base64ParseData("Zm9v*")->getString(), "foo");
}

TEST_F(ConfigTest, SaturatingAddNeverWraps) {
    const int kMax = 2147483647, kMin = -2147483647 - 1;
    EXPECT_EQ(Config::saturatingAdd(5, 7), 12);
    EXPECT_EQ(Config::saturatingAdd(kMax - 1, 5), kMax);
    EXPECT_EQ(Config::saturatingAdd(kMin + 1, -5), kMin);
    EXPECT_EQ(Config::saturatingAdd(kMax, kMin), -1);
    EXPECT_EQ(Config::saturatingAdd(0, 9223372036854775807LL), kMax);
    EXPECT_EQ(Config::saturatingAdd(0, -9223372036854775807LL - 1), kMin);
}

}  // namespace
