#pragma once
// The player's lasting record: chips, lifetime and today's counters, unlocked casinos, the
// day streak and the last ten hands. Its text form is base64 of 58 ";"-separated fields.
#include <cstdint>
#include <map>
#include <string>

#include "GameEnums.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "engine/Containers.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class Config;

// Where record texts are kept, one text per key. The data-file store provides the real one;
// until one is installed the records live in memory for the life of the process.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual void saveRecord(const std::string& key, const std::string& text) = 0;
    // The stored text, or null when the key holds nothing. Autoreleased.
    virtual eng::String* loadRecord(const std::string& key) = 0;
    // Between these, saved records may be kept back and stored together at the end, so
    // that a group of records is never left half written.
    virtual void holdWrites() {}
    virtual void releaseWrites() {}
    // Waits, with a bound, until every record saved is durable; false when time ran out.
    virtual bool flushWrites() { return true; }
    // A mark of the records saved so far, and whether the records saved up to a mark are
    // durable (or their write has failed). Neither waits.
    virtual uint64_t writeMark() { return 0; }
    virtual bool isDurable(uint64_t) { return true; }
    // Why the latest write failed; "" when none has.
    virtual std::string writeFailure() { return std::string(); }
};

// Records kept in memory only: the store until the data file is installed, and tests'.
class MemoryRecordStore : public RecordStore {
public:
    void saveRecord(const std::string& key, const std::string& text) override;
    eng::String* loadRecord(const std::string& key) override;
    void clear() { records_.clear(); }

private:
    std::map<std::string, std::string> records_;
};

// The user seat's flags that the end-of-hand recording reads.
struct SeatHandFlags {
    bool isSplit = false;
    bool isGambledAllChips = false;
    bool isHitOn19 = false;
    bool isHitOn20 = false;
    bool isDouble = false;
    bool isHitOn19_Extend = false;
    bool isHitOn20_Extend = false;
    bool isDouble_Extend = false;
};

class GameStatistics : public eng::Ref {
public:
    GameStatistics();
    ~GameStatistics() override;

    ENG_PROPERTY(int, ChipsBuyAmount)
    ENG_PROPERTY(int, ChipsBuyNow)
    ENG_PROPERTY(bool, IsBroke)
    ENG_PROPERTY(int64_t, bonusTimeStart)
    ENG_PROPERTY(int, ChipsBonusAmount)
    ENG_PROPERTY(int, Cash)
    ENG_PROPERTY(int, BestCash)
    ENG_PROPERTY(int, CashResult)
    ENG_PROPERTY_RETAIN(eng::String*, CashResultTodayDate)
    ENG_PROPERTY(int, CashResultToday)
    ENG_PROPERTY_RETAIN(eng::Array*, GameResultList)
    ENG_PROPERTY(int, Today_PlayTimes)
    ENG_PROPERTY(int, Today_BlackJack_Times)
    ENG_PROPERTY(int, Today_Won_Times)
    ENG_PROPERTY(int, Today_Won_Streak)
    ENG_PROPERTY(int, Today_Won_StreakEver)
    ENG_PROPERTY(bool, Desk_1)
    ENG_PROPERTY(bool, Desk_2)
    ENG_PROPERTY(bool, Desk_3)
    ENG_PROPERTY(bool, Desk_4)
    ENG_PROPERTY(bool, Desk_5)
    ENG_PROPERTY(bool, Desk_6)
    ENG_PROPERTY(bool, Desk_7)
    ENG_PROPERTY(int, PlayTimes)
    ENG_PROPERTY(int, BlackJack_Times)
    ENG_PROPERTY(int, Won_Times)
    ENG_PROPERTY(int, Won_Streak)
    ENG_PROPERTY(int, Won_StreakEver)
    ENG_PROPERTY(int, Streak_5_Times)
    ENG_PROPERTY(int, Streak_10_Times)
    ENG_PROPERTY(int, Won_Hit19_Times)
    ENG_PROPERTY(int, Won_Hit20_Times)
    ENG_PROPERTY(int, Stand6_Times)
    ENG_PROPERTY(int, Double_Times)
    ENG_PROPERTY(int, Won_SplitWonBoth_Times)
    ENG_PROPERTY(int, Won_SplitWonBoth21_Times)
    ENG_PROPERTY(int, Won_6Cards_Times)
    ENG_PROPERTY(int, Won_Chips100More_Times)
    ENG_PROPERTY(int, Won_Chips2000More_Times)
    ENG_PROPERTY(int, Won_Chips20000More_Times)
    ENG_PROPERTY(int, Won_Chips200000More_Times)
    ENG_PROPERTY(int, Won_GambleAllChips_Times)
    ENG_PROPERTY(int, PushTimes)
    ENG_PROPERTY(int, Cash_Over_20000)
    ENG_PROPERTY(int, Cash_Over_200000)
    ENG_PROPERTY(int, Cash_Over_2000000)
    ENG_PROPERTY_RETAIN(eng::String*, Play_LastDays)
    ENG_PROPERTY(int, Play_DaysStraight)
    ENG_PROPERTY(int, Play_DaysStraightLongest)
    ENG_PROPERTY(int, Play_DaysStraightLongestEver)
    ENG_PROPERTY(bool, IsIntialNewHand)
    ENG_PROPERTY(bool, IsNewHand)
    ENG_PROPERTY(bool, IsIntialCard)
    ENG_PROPERTY(int, DealerGetCardDelay)
    ENG_PROPERTY_RETAIN(eng::Array*, Result_HistoryList)
    ENG_PROPERTY_RETAIN(GameResultHistory*, Result_HistoryThisHand)
    ENG_PROPERTY(int, RunCount)
    ENG_PROPERTY(MAP_LEVEL_INDEX, CurSelectedDesk)
    ENG_PROPERTY(GAME_MODE_INDEX, GameMode)
    ENG_PROPERTY(bool, DataIsOldVersion)
    ENG_PROPERTY(bool, isShowAchievement)
    // Split hands, lifetime and today: with PlayTimes they count hand parts played, as
    // Won_Times counts parts won. Kept beside the record (kSplitTimesKey), not in it, so that
    // the record's pieces and their meaning stay as they are.
    ENG_PROPERTY(int, SplitTimes)
    ENG_PROPERTY(int, Today_SplitTimes)

public:
    static constexpr const char* kSplitTimesKey = "Game_SplitTimes";
    // The split counts' text, "lifetime;today".
    std::string splitTimesText() const;
    // Loads a text made by splitTimesText; one of another form is logged and changes nothing.
    void loadSplitTimes(eng::String* text);
    // Hand parts played (PlayTimes with the second part of every split hand), lifetime and
    // today: what the win rates divide by. A data file from before the split counts knows of
    // no split; its parts played are then taken as at least the parts won.
    int partsPlayed() const;
    int todayPartsPlayed() const;

    // The record text, base64-encoded; new autoreleased string object.
    eng::String* toString();
    // Loads a text made by toString. A text that does not decode into exactly 58 pieces is
    // ignored whole and the record keeps its values.
    void loadString(const eng::String* text);

    // Advances the day streak and, except at table entry, clears today's counters when the
    // date has changed. Runs at launch, at every new hand, and (table-entry form) when a
    // table opens in normal play.
    void dayRollover(bool atTableEntry = false);

    // Folds a finished hand into the counters: cash and best cash, net chips, the last ten
    // results (and the table's results history, cut to its ten newest), casino unlocking,
    // play and win counters, streaks and milestone counters. `cashInHand` is the value of
    // the user's chips; `resultHistory` may be null.
    void recordHandEnd(GameResult* result, const SeatHandFlags& seat, int cashInHand,
                       eng::Array* resultHistory, const Config& config);

    // The unlock rule, once the cash is up to date (after a settled hand, after a credited
    // purchase): casino 1 opens at any cash of 0 or more, every other casino once the cash
    // reaches its unlock count. Flags are only ever set, so a casino stays open when the chips
    // fall again; several may open at once.
    void applyUnlockRule(const Config& config);

    // Casino flags by number 1 to 7 (false / ignored for other numbers).
    bool isDeskUnlocked(int desk) const;
    void setDeskUnlocked(int desk, bool unlocked);

    // The record slots: the only way from the records to stored texts.
    static void saveCurrentGameStatistics(const std::string& key, const std::string& text);
    static eng::String* loadCurrentGameStatistics(const std::string& key);
    // Saves between these are stored as one write when the store can (a restore point).
    static void holdRecordWrites();
    static void releaseRecordWrites();
    // Where the process may end next: every record saved so far made durable (bounded).
    static bool flushRecordWrites();
    // A mark of the records saved so far, and whether those up to a mark are durable (or
    // their write failed). Neither waits.
    static uint64_t recordWriteMark();
    static bool recordWritesDurable(uint64_t mark);
    // Why saving the records failed last; "" while every save has worked.
    static std::string recordWriteFailure();
    // Installs the store behind the record slots (not owned; null restores the in-memory one).
    static void setRecordStore(RecordStore* store);
};

// Removes the oldest entries of `list` until it holds at most `limit`.
void trimToNewest(eng::Array* list, std::size_t limit);
