#include "Config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "TextUtils.h"
#include "engine/Clock.h"

namespace {
// Set once a host has seeded the generator; Configs then keep that seed.
bool randomSeedPinned = false;
}  // namespace

Config::Config() {
    CurrentLayer = LAYER_HOME_MENU;
    IsPlaySound = true;
    RATING_COUNT = 5;
    IsShowAd = true;
    IsShowNewGame = true;
    MenuAlterTime = 60;
    Scale = 1.0f;
    BonusHourSpace = 1.0f;
    BonusAccount = 100.0f;
    IsShowTip = false;
    IsEverShowTip = false;
    // Two seconds: long enough to read the notice and its figure.
    ShowMinBetsClueShow_ShowTime = 120;
    ClueAlphaSpeed_Flash = 6;
    ClueAlphaSpeed_Fast = 250;
    // Left open by the constants table: a small per-frame cue travel, and a training card
    // speed equal to the normal one.
    ClueMoveSpeed_Slow = 2.0f;
    CardFlipSpeed = 0.2f;
    ChipMoveSpeed_BetDown = 25.0f;
    ChipShift_X_L = -8;
    ChipShift_X_H = 8;
    ChipShift_Y_L = -2;
    ChipShift_Y_H = 8;
    AddResultLayerDelay = 25;
    CardWidth = 84;
    CardHeight = 114;
    CardMoveSpeed = 30.0f;
    CardMoveSpeed_Traning = CardMoveSpeed;
    CardRotationSpeed = 0.031415926535897934;
    DealerGetCardDelay = 10;
    ClueDelay = 90;
    ClueTapsToBet_Delay = 20;
    CardNotDealPos = eng::Point(-150, 400);
    CardRecycleRotation = -45.0f;
    CardRecyclePos = eng::Point(-150, 450);
    DirectorSize = eng::Point(320, 480);
    MapPotMoveOffset = 5;

    // Drawn before this object seeds the generator, as the shoe's first threshold.
    RecycleCardsCountLeft = getRandomNumber(90, 120);
    NotDealPosXShift = CardWidth * Scale * 0.0625f;

    TheMirageName = "The Mirage";
    UnLockTMChipsCount = 0;
    TMMinBet = 1;
    CaesarsPalaceName = "Caesars Palace";
    UnLockCPChipsCount = 2100;
    CPMinBet = 5;
    TreasureIslandName = "Treasure Island";
    UnLockTIChipsCount = 6000;
    TIMinBet = 10;
    HardRockName = "Hard Rock";
    UnLockHRChipsCount = 15000;
    HRMinBet = 25;
    MandalayBayName = "Mandalay Bay";
    UnLockMBChipsCount = 30000;
    MBMinBet = 50;
    ThePalmsName = "The Palms";
    UnLockTPChipsCount = 50000;
    TPMinBet = 100;
    BellagioName = "Bellagio";
    UnLockBOChipsCount = 80000;
    BOMinBet = 200;
    CardInitPos = eng::Point(-100, 240);
    CardCount = 52;
    Chip_1_value = 1;
    Chip_5_value = 5;
    Chip_10_value = 10;
    Chip_25_value = 25;
    Chip_50_value = 50;
    Chip_100_value = 100;
    Chip_500_value = 500;
    Chip_1000_value = 1000;
    Chip_5000_value = 5000;
    Chip_10000_value = 10000;
    Chip_50000_value = 50000;
    Chip_100000_value = 100000;
    Chips100 = 3;
    Chips50 = 2;
    Chips25 = 2;
    Chips10 = 3;
    Chips5 = 3;
    Chips1 = 5;
    chipSize = eng::Size(66, 66);
    CurPlayMode = GAME_MODE_NORMAL;
    contentOffset = 1;
    layerAddedZorder = 1000000;
    winShineWordWidth = 400.0f;

    eng::Array* table = eng::Array::create();
    sethintTable(table);
    createHintTable();

    if (!randomSeedPinned) srand48(eng::Clock::shared()->now().microseconds);
}

Config::~Config() {
    sethintTable(nullptr);
}

int Config::getUnlockChipsCount(int desk) const {
    switch (desk) {
        case MAP_LEVEL_THE_MIRAGE:
            return getUnLockTMChipsCount();
        case MAP_LEVEL_CAESARS_PALACE:
            return getUnLockCPChipsCount();
        case MAP_LEVEL_TREASURE_ISLAND:
            return getUnLockTIChipsCount();
        case MAP_LEVEL_HARD_ROCK:
            return getUnLockHRChipsCount();
        case MAP_LEVEL_MANDALAY_BAY:
            return getUnLockMBChipsCount();
        case MAP_LEVEL_THE_PALMS:
            return getUnLockTPChipsCount();
        case MAP_LEVEL_BELLAGIO:
            return getUnLockBOChipsCount();
        default:
            return 0;
    }
}

int Config::getMinBet(int desk) const {
    switch (desk) {
        case MAP_LEVEL_THE_MIRAGE:
            return getTMMinBet();
        case MAP_LEVEL_CAESARS_PALACE:
            return getCPMinBet();
        case MAP_LEVEL_TREASURE_ISLAND:
            return getTIMinBet();
        case MAP_LEVEL_HARD_ROCK:
            return getHRMinBet();
        case MAP_LEVEL_MANDALAY_BAY:
            return getMBMinBet();
        case MAP_LEVEL_THE_PALMS:
            return getTPMinBet();
        case MAP_LEVEL_BELLAGIO:
            return getBOMinBet();
        default:
            return 0;
    }
}

eng::Point Config::randomChipShift(float lowX, float highX, float lowY, float highY) const {
    const int x = getRandomNumber(static_cast<int>(static_cast<float>(ChipShift_X_L) * lowX),
                                  static_cast<int>(static_cast<float>(ChipShift_X_H) * highX));
    const int y = getRandomNumber(static_cast<int>(static_cast<float>(ChipShift_Y_L) * lowY),
                                  static_cast<int>(static_cast<float>(ChipShift_Y_H) * highY));
    return eng::Point(static_cast<float>(x), static_cast<float>(y));
}

int Config::getTableMinimumBet(int desk) const {
    if (getCurPlayMode() == GAME_MODE_TRAINING || desk == MAP_LEVEL_THE_MIRAGE) return 0;
    return getMinBet(desk);
}

std::string Config::getDeskName(int desk) const {
    switch (desk) {
        case MAP_LEVEL_THE_MIRAGE:
            return getTheMirageName();
        case MAP_LEVEL_CAESARS_PALACE:
            return getCaesarsPalaceName();
        case MAP_LEVEL_TREASURE_ISLAND:
            return getTreasureIslandName();
        case MAP_LEVEL_HARD_ROCK:
            return getHardRockName();
        case MAP_LEVEL_MANDALAY_BAY:
            return getMandalayBayName();
        case MAP_LEVEL_THE_PALMS:
            return getThePalmsName();
        case MAP_LEVEL_BELLAGIO:
            return getBellagioName();
        default:
            return "";
    }
}

eng::Array* Config::getChipTypeList() const {
    const int values[] = {getChip_1_value(),     getChip_5_value(),     getChip_10_value(),
                          getChip_25_value(),    getChip_50_value(),    getChip_100_value(),
                          getChip_500_value(),   getChip_1000_value(),  getChip_5000_value(),
                          getChip_10000_value(), getChip_50000_value(), getChip_100000_value()};
    eng::Array* list = eng::Array::createWithCapacity(12);
    for (int value : values) list->addObject(eng::String::createWithFormat("%d", value));
    return list;
}

int Config::getRandomNumber() {
    return static_cast<int>(lrand48() % 101);
}

int Config::getRandomNumber(int low, int high) {
    if (high <= low) return low;
    long long span = static_cast<long long>(high) - low;
    return static_cast<int>(low + lrand48() % span);
}

void Config::setRandomSeed(long seed) {
    srand48(seed);
    randomSeedPinned = true;
}

bool Config::isPointInRectangle(const eng::Point& center, float angle, float width, float height,
                                const eng::Point& point) {
    double dx = static_cast<double>(point.x) - center.x;
    double dy = static_cast<double>(point.y) - center.y;
    double d = std::sqrt(dx * dx + dy * dy);
    // The centre itself is inside; the clamp keeps rounding from pushing asin out of range.
    if (d == 0) return true;
    double a = std::asin(std::fmax(-1.0, std::fmin(1.0, dx / d))) - angle;
    double x = d * std::sin(a);
    double y = -d * std::cos(a);
    return std::fabs(x) <= width / 2.0 && std::fabs(y) <= height / 2.0;
}

bool Config::isPointInRound(const eng::Point& center, float diameter, const eng::Point& point) {
    double dx = static_cast<double>(point.x) - center.x;
    double dy = static_cast<double>(point.y) - center.y;
    return std::sqrt(dx * dx + dy * dy) < diameter / 2.0;
}

eng::String* Config::getTodaydaysStr() {
    std::tm t = eng::Clock::shared()->localTime();
    return eng::String::createWithFormat("%d-%d-%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

bool Config::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Config::getDays(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

namespace {

bool splitDate(const std::string& text, int64_t parts[3]) {
    std::vector<std::string> pieces = splitPieces(text, '-');
    if (pieces.size() != 3) return false;
    for (int i = 0; i < 3; ++i) parts[i] = textLongValue(pieces[i]);
    return true;
}

}  // namespace

int Config::timeCompare(const std::string& a, const std::string& b) {
    int64_t pa[3], pb[3];
    if (!splitDate(a, pa) || !splitDate(b, pb)) return 0;
    for (int i = 0; i < 3; ++i) {
        if (pa[i] < pb[i]) return 1;
        if (pa[i] > pb[i]) return 3;
    }
    return 2;
}

int Config::timeCompare(const eng::String* a, const eng::String* b) {
    if (!a || !b) return 0;
    return timeCompare(a->getString(), b->getString());
}

eng::String* Config::aNewTimeAddDays(const std::string& date, int days) {
    int64_t parts[3];
    if (!splitDate(date, parts)) return nullptr;
    // A month without a length, or numbers far beyond any calendar, cannot be advanced:
    // such a date is returned as it is.
    const int64_t kFar = 1000000000000;
    if (parts[1] < 1 || parts[1] > 12 || parts[0] < -kFar || parts[0] > kFar || parts[2] > kFar) {
        return eng::String::create(date);
    }
    int64_t year = parts[0];
    int month = static_cast<int>(parts[1]);
    int64_t day = parts[2] + (days > 0 ? days : 0);
    // Whole 400-year cycles (146097 days) first, so a huge day count cannot make the month
    // walk below run for long.
    const int64_t kCycleDays = 146097;
    if (day > kCycleDays) {
        int64_t cycles = (day - 1) / kCycleDays;
        year += 400 * cycles;
        day -= kCycleDays * cycles;
    }
    // year % 400 follows the same leap rule as the year and always fits an int.
    while (day > getDays(static_cast<int>(year % 400), month)) {
        day -= getDays(static_cast<int>(year % 400), month);
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }
    return eng::String::createWithFormat("%lld-%d-%lld", static_cast<long long>(year), month,
                                         static_cast<long long>(day));
}

eng::String* Config::aNewTimeAddDays(const eng::String* date, int days) {
    return date ? aNewTimeAddDays(date->getString(), days) : nullptr;
}

eng::Array* Config::componentByChar(const std::string& text, char separator) {
    return ::componentByChar(text, separator);
}

eng::Array* Config::componentByChar(const eng::String* text, char separator) {
    return ::componentByChar(text, separator);
}

eng::String* Config::pointToString(const eng::Point& point) {
    std::string text;
    appendPoint(text, point);
    return eng::String::create(text);
}

eng::Point Config::stringToPoint(const std::string& text) {
    if (text.empty()) return eng::Point();
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) return eng::Point(textFloatValue(text), 0);
    std::string rest = text.substr(comma + 1);
    return eng::Point(textFloatValue(text.substr(0, comma)),
                      textFloatValue(rest.substr(0, rest.find(','))));
}

eng::Point Config::stringToPoint(const eng::String* text) {
    return text ? stringToPoint(text->getString()) : eng::Point();
}

namespace {
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

eng::String* Config::base64SaveData(const std::string& text) {
    // Written into a buffer of the final size: a table's text is some 16 KB, encoded at every
    // checkpoint of a hand.
    std::string out((text.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* to = out.data();
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3, to += 4) {
        const uint32_t n = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        to[0] = kBase64[(n >> 18) & 63];
        to[1] = kBase64[(n >> 12) & 63];
        to[2] = kBase64[(n >> 6) & 63];
        to[3] = kBase64[n & 63];
    }
    const std::size_t left = text.size() - i;
    if (left > 0) {
        uint32_t n = uint32_t(in[i]) << 16;
        if (left == 2) n |= uint32_t(in[i + 1]) << 8;
        to[0] = kBase64[(n >> 18) & 63];
        to[1] = kBase64[(n >> 12) & 63];
        if (left == 2) to[2] = kBase64[(n >> 6) & 63];
    }
    return eng::String::create(out);
}

eng::String* Config::base64ParseData(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (unsigned char c : text) {
        int v = base64Value(c);
        if (v < 0) break;  // "=" padding or a stray character ends the data
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return eng::String::create(out);
}

int Config::saturatingAdd(int a, long long b) {
    // Limiting b first keeps the sum itself from overflowing.
    const long long kLimit = 1LL << 40;
    long long sum = static_cast<long long>(a) + std::max(-kLimit, std::min(kLimit, b));
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
