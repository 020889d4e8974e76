#pragma once
// Every tunable constant of the game, the seven casinos, the chip denominations, the play
// mode and current-layer code, the strategy hint table, and small shared services: the
// process-wide random numbers, hit tests, dates, splitting, points and base64.
#include <string>

#include "GameEnums.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class Config : public eng::Ref {
public:
    Config();
    ~Config() override;

    ENG_PROPERTY(bool, IsPlaySound)
    ENG_PROPERTY(int, RATING_COUNT)
    ENG_PROPERTY(bool, IsShowAd)
    ENG_PROPERTY(bool, IsShowNewGame)
    ENG_PROPERTY(int, MenuAlterTime)
    ENG_PROPERTY(float, Scale)
    ENG_PROPERTY(float, BonusHourSpace)
    ENG_PROPERTY(float, BonusAccount)
    ENG_PROPERTY(bool, IsShowTip)
    ENG_PROPERTY(bool, IsEverShowTip)
    ENG_PROPERTY(int, ShowMinBetsClueShow_ShowTime)
    ENG_PROPERTY(int, ClueAlphaSpeed_Flash)
    ENG_PROPERTY(int, ClueAlphaSpeed_Fast)
    ENG_PROPERTY(float, ClueMoveSpeed_Slow)
    ENG_PROPERTY(float, CardFlipSpeed)
    ENG_PROPERTY(float, ChipMoveSpeed_BetDown)
    ENG_PROPERTY(int, ChipShift_X_L)
    ENG_PROPERTY(int, ChipShift_X_H)
    ENG_PROPERTY(int, ChipShift_Y_L)
    ENG_PROPERTY(int, ChipShift_Y_H)
    ENG_PROPERTY(int, RecycleCardsCountLeft)
    ENG_PROPERTY(int, AddResultLayerDelay)
    ENG_PROPERTY(float, CardWidth)
    ENG_PROPERTY(float, CardHeight)
    ENG_PROPERTY(float, CardMoveSpeed_Traning)
    ENG_PROPERTY(float, CardMoveSpeed)
    ENG_PROPERTY(double, CardRotationSpeed)
    ENG_PROPERTY(int, DealerGetCardDelay)
    ENG_PROPERTY(int, ClueDelay)
    ENG_PROPERTY(int, ClueTapsToBet_Delay)
    ENG_PROPERTY_REF(eng::Point, CardNotDealPos)
    ENG_PROPERTY(float, NotDealPosXShift)
    ENG_PROPERTY(float, CardRecycleRotation)
    ENG_PROPERTY_REF(eng::Point, CardRecyclePos)
    ENG_PROPERTY_REF(eng::Point, DirectorSize)
    ENG_PROPERTY(int, MapPotMoveOffset)
    ENG_PROPERTY_REF(std::string, TheMirageName)
    ENG_PROPERTY(int, UnLockTMChipsCount)
    ENG_PROPERTY(int, TMMinBet)
    ENG_PROPERTY_REF(std::string, CaesarsPalaceName)
    ENG_PROPERTY(int, UnLockCPChipsCount)
    ENG_PROPERTY(int, CPMinBet)
    ENG_PROPERTY_REF(std::string, TreasureIslandName)
    ENG_PROPERTY(int, UnLockTIChipsCount)
    ENG_PROPERTY(int, TIMinBet)
    ENG_PROPERTY_REF(std::string, HardRockName)
    ENG_PROPERTY(int, UnLockHRChipsCount)
    ENG_PROPERTY(int, HRMinBet)
    ENG_PROPERTY_REF(std::string, MandalayBayName)
    ENG_PROPERTY(int, UnLockMBChipsCount)
    ENG_PROPERTY(int, MBMinBet)
    ENG_PROPERTY_REF(std::string, ThePalmsName)
    ENG_PROPERTY(int, UnLockTPChipsCount)
    ENG_PROPERTY(int, TPMinBet)
    ENG_PROPERTY_REF(std::string, BellagioName)
    ENG_PROPERTY(int, UnLockBOChipsCount)
    ENG_PROPERTY(int, BOMinBet)
    ENG_PROPERTY_REF(eng::Point, CardInitPos)
    ENG_PROPERTY(int, CardCount)
    ENG_PROPERTY(int, Chip_1_value)
    ENG_PROPERTY(int, Chip_5_value)
    ENG_PROPERTY(int, Chip_10_value)
    ENG_PROPERTY(int, Chip_25_value)
    ENG_PROPERTY(int, Chip_50_value)
    ENG_PROPERTY(int, Chip_100_value)
    ENG_PROPERTY(int, Chip_500_value)
    ENG_PROPERTY(int, Chip_1000_value)
    ENG_PROPERTY(int, Chip_5000_value)
    ENG_PROPERTY(int, Chip_10000_value)
    ENG_PROPERTY(int, Chip_50000_value)
    ENG_PROPERTY(int, Chip_100000_value)
    ENG_PROPERTY(int, Chips100)
    ENG_PROPERTY(int, Chips50)
    ENG_PROPERTY(int, Chips25)
    ENG_PROPERTY(int, Chips10)
    ENG_PROPERTY(int, Chips5)
    ENG_PROPERTY(int, Chips1)
    ENG_PROPERTY_REF(eng::Size, chipSize)
    ENG_PROPERTY(GAME_MODE_INDEX, CurPlayMode)
    ENG_PROPERTY(float, winShineWordWidth)
    ENG_PROPERTY(int, contentOffset)
    ENG_PROPERTY(int, layerAddedZorder)
    ENG_PROPERTY_RETAIN(eng::Array*, hintTable)
    ENG_PROPERTY(int, CurrentLayer)

public:
    // --- Casinos (1 to 7, MAP_LEVEL_INDEX); 0 or "" for any other number.
    int getUnlockChipsCount(int desk) const;
    int getMinBet(int desk) const;
    // The least a deal at casino `desk` takes in the current play mode: 0 (no minimum) at the
    // first casino and in training, whose chips are never kept.
    int getTableMinimumBet(int desk) const;
    std::string getDeskName(int desk) const;

    // The twelve chip denominations, ascending, as a new autoreleased array of string objects.
    eng::Array* getChipTypeList() const;

    // --- Strategy hints.
    // Appends the basic-strategy rows to hintTable.
    void createHintTable();
    // "Hit", "Stand", "Double", "Split" or "" for the dealer's up-card (1 = ace .. 10), the
    // hand's card values (string objects, each at most 10, ascending) and whether doubling and
    // splitting are allowed now. New autoreleased string object.
    eng::String* getHintWord(int dealerCard, const eng::Array* cardValues, bool doubleEnabled,
                             bool splitEnabled) const;

    // --- Random numbers: the process-wide lrand48 generator, seeded from the microseconds of
    // the time of day when a Config is built.
    // 0 to 100 inclusive.
    static int getRandomNumber();
    // low to high - 1 inclusive; low when high <= low.
    static int getRandomNumber(int low, int high);
    // Seeds the generator and pins the seed: Configs built afterwards no longer reseed from
    // the clock, so a host given a seed gets repeatable runs. Call it before the first
    // Config is built to make that Config's reshuffle threshold repeatable too.
    static void setRandomSeed(long seed);
    // Where a chip sent to a spot lands around it: a random offset in the chip-shift box, its
    // sides scaled (x from the box's low side times lowX to its high side times highX, y
    // likewise), x drawn before y. Scaled alike, the box is widened or narrowed whole.
    eng::Point randomChipShift(float lowX, float highX, float lowY, float highY) const;
    eng::Point randomChipShift(float scale = 1.0f) const {
        return randomChipShift(scale, scale, scale, scale);
    }

    // --- Hit tests.
    // Whether `point` lies in a width x height rectangle centred on `center`, turned by
    // `angle` radians. The vertical direction is folded: a point below the centre tests like
    // its mirror image above it.
    static bool isPointInRectangle(const eng::Point& center, float angle, float width, float height,
                                   const eng::Point& point);
    // Strictly inside the circle.
    static bool isPointInRound(const eng::Point& center, float diameter, const eng::Point& point);

    // --- Dates: "year-month-day" in decimal without leading zeros.
    // Today's local date, new autoreleased string object.
    static eng::String* getTodaydaysStr();
    static bool isLeapYear(int year);
    // Days in `month` (1-12) of `year`; 0 for another month.
    static int getDays(int year, int month);
    // 0 malformed, 1 a earlier, 2 equal, 3 a later.
    static int timeCompare(const std::string& a, const std::string& b);
    static int timeCompare(const eng::String* a, const eng::String* b);
    // date + days (days >= 0), new autoreleased string object; null when malformed.
    static eng::String* aNewTimeAddDays(const std::string& date, int days);
    static eng::String* aNewTimeAddDays(const eng::String* date, int days);

    // --- Texts.
    static eng::Array* componentByChar(const std::string& text, char separator);
    static eng::Array* componentByChar(const eng::String* text, char separator);
    // x "," y with the stream's default float form.
    static eng::String* pointToString(const eng::Point& point);
    // (0, 0) for no text; else x up to the first "," and y up to the next "," or the end.
    static eng::Point stringToPoint(const std::string& text);
    static eng::Point stringToPoint(const eng::String* text);
    // Standard base64 with "=" padding and no line breaks; decoding stops at the first "="
    // or the first character outside the alphabet. New autoreleased string objects.
    static eng::String* base64SaveData(const std::string& text);
    static eng::String* base64ParseData(const std::string& text);

    // --- Chip arithmetic: a + b limited to the int range, so totals never wrap around.
    static int saturatingAdd(int a, long long b);
};
