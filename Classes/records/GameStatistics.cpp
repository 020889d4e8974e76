#include "GameStatistics.h"

#include <map>
#include <string>
#include <vector>

#include "Config.h"
#include "TextUtils.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kFieldCount = 58;
constexpr std::size_t kResultListLimit = 10;

}  // namespace

void MemoryRecordStore::saveRecord(const std::string& key, const std::string& text) {
    records_[key] = text;
}

eng::String* MemoryRecordStore::loadRecord(const std::string& key) {
    auto it = records_.find(key);
    return it == records_.end() ? nullptr : eng::String::create(it->second);
}

namespace {

RecordStore*& installedStore() {
    static RecordStore* store = nullptr;
    return store;
}

RecordStore& recordStore() {
    static MemoryRecordStore memory;
    return installedStore() ? *installedStore() : memory;
}

// Counters saturate rather than wrap.
void bump(int& counter) {
    counter = Config::saturatingAdd(counter, 1);
}

// Each element's record text followed by "@", or "0" for an empty list.
template <class Record>
std::string listText(eng::Array* list) {
    if (!list || list->count() == 0) return "0";
    std::string text;
    for (eng::Ref* item : *list) {
        if (auto* record = dynamic_cast<Record*>(item))
            text += record->toString()->getString() + "@";
    }
    return text;
}

template <class Record>
void loadList(eng::Array* list, const std::string& piece) {
    if (!list || textIntValue(piece) == 0) return;
    for (const std::string& part : splitPieces(piece, '@')) {
        Record* record = Record::create();
        record->loadString(eng::String::create(part));
        list->addObject(record);
    }
}

}  // namespace

void trimToNewest(eng::Array* list, std::size_t limit) {
    while (list && list->count() > limit) list->removeObjectAtIndex(0);
}

GameStatistics::GameStatistics() {
    Cash = 500;
    BestCash = 500;
    setCashResultTodayDate(Config::getTodaydaysStr());
    setGameResultList(eng::Array::create());
    Desk_1 = true;
    setPlay_LastDays(Config::getTodaydaysStr());
    setResult_HistoryList(eng::Array::create());
    setResult_HistoryThisHand(GameResultHistory::create());
    CurSelectedDesk = MAP_LEVEL_THE_MIRAGE;
}

GameStatistics::~GameStatistics() {
    setCashResultTodayDate(nullptr);
    setGameResultList(nullptr);
    setPlay_LastDays(nullptr);
    setResult_HistoryList(nullptr);
    setResult_HistoryThisHand(nullptr);
}

void GameStatistics::applyUnlockRule(const Config& config) {
    if (!Desk_1 && Cash >= 0) Desk_1 = true;
    for (int desk = 2; desk <= 7; ++desk) {
        if (!isDeskUnlocked(desk) && Cash >= config.getUnlockChipsCount(desk)) {
            setDeskUnlocked(desk, true);
        }
    }
}

bool GameStatistics::isDeskUnlocked(int desk) const {
    switch (desk) {
        case 1:
            return getDesk_1();
        case 2:
            return getDesk_2();
        case 3:
            return getDesk_3();
        case 4:
            return getDesk_4();
        case 5:
            return getDesk_5();
        case 6:
            return getDesk_6();
        case 7:
            return getDesk_7();
        default:
            return false;
    }
}

void GameStatistics::setDeskUnlocked(int desk, bool unlocked) {
    switch (desk) {
        case 1:
            setDesk_1(unlocked);
            break;
        case 2:
            setDesk_2(unlocked);
            break;
        case 3:
            setDesk_3(unlocked);
            break;
        case 4:
            setDesk_4(unlocked);
            break;
        case 5:
            setDesk_5(unlocked);
            break;
        case 6:
            setDesk_6(unlocked);
            break;
        case 7:
            setDesk_7(unlocked);
            break;
        default:
            break;
    }
}

eng::String* GameStatistics::toString() {
    std::string text;
    auto add = [&text](const std::string& field) { text += field + ";"; };
    auto num = [&add](int64_t value) { add(std::to_string(value)); };
    auto date = [&add](const eng::String* value) { add(value ? value->getString() : ""); };
    num(ChipsBuyAmount);
    num(ChipsBuyNow);
    num(IsBroke);
    num(bonusTimeStart);
    num(ChipsBonusAmount);
    num(Cash);
    num(BestCash);
    num(CashResult);
    date(CashResultTodayDate);
    num(CashResultToday);
    num(Today_PlayTimes);
    num(Today_BlackJack_Times);
    num(Today_Won_Times);
    num(Today_Won_Streak);
    num(Today_Won_StreakEver);
    for (int desk = 1; desk <= 7; ++desk) num(isDeskUnlocked(desk));
    num(PlayTimes);
    num(BlackJack_Times);
    num(Won_Times);
    num(Won_Streak);
    num(Won_StreakEver);
    num(Streak_5_Times);
    num(Streak_10_Times);
    num(Won_Hit19_Times);
    num(Won_Hit20_Times);
    num(Stand6_Times);
    num(Double_Times);
    num(Won_SplitWonBoth_Times);
    num(Won_SplitWonBoth21_Times);
    num(Won_6Cards_Times);
    num(Won_Chips100More_Times);
    num(Won_Chips2000More_Times);
    num(Won_Chips20000More_Times);
    num(Won_Chips200000More_Times);
    num(Won_GambleAllChips_Times);
    num(PushTimes);
    num(Cash_Over_20000);
    num(Cash_Over_200000);
    num(Cash_Over_2000000);
    date(Play_LastDays);
    num(Play_DaysStraight);
    num(Play_DaysStraightLongest);
    num(Play_DaysStraightLongestEver);
    add(listText<GameResult>(GameResultList));
    num(IsIntialNewHand);
    num(IsNewHand);
    num(IsIntialCard);
    num(DealerGetCardDelay);
    num(RunCount);
    num(CurSelectedDesk);
    add(listText<GameResultHistory>(Result_HistoryList));
    GameResultHistory* thisHand =
        Result_HistoryThisHand ? Result_HistoryThisHand : GameResultHistory::create();
    text += thisHand->toString()->getString();
    return Config::base64SaveData(text);
}

void GameStatistics::loadString(const eng::String* text) {
    if (!text) return;
    std::string plain = Config::base64ParseData(text->getString())->getString();
    std::vector<std::string> pieces = splitPieces(plain, ';');
    if (pieces.size() != kFieldCount) {
        eng::log("game statistics loadString error!! %zu pieces", pieces.size());
        return;
    }
    std::size_t i = 0;
    auto nextInt = [&pieces, &i]() { return textIntValue(pieces[i++]); };
    auto nextBool = [&nextInt]() { return nextInt() == 1; };
    auto nextDate = [&pieces, &i]() { return eng::String::create(pieces[i++]); };
    ChipsBuyAmount = nextInt();
    ChipsBuyNow = nextInt();
    IsBroke = nextBool();
    bonusTimeStart = textLongValue(pieces[i++]);
    ChipsBonusAmount = nextInt();
    Cash = nextInt();
    BestCash = nextInt();
    CashResult = nextInt();
    setCashResultTodayDate(nextDate());
    CashResultToday = nextInt();
    Today_PlayTimes = nextInt();
    Today_BlackJack_Times = nextInt();
    Today_Won_Times = nextInt();
    Today_Won_Streak = nextInt();
    Today_Won_StreakEver = nextInt();
    for (int desk = 1; desk <= 7; ++desk) setDeskUnlocked(desk, nextBool());
    PlayTimes = nextInt();
    BlackJack_Times = nextInt();
    Won_Times = nextInt();
    Won_Streak = nextInt();
    Won_StreakEver = nextInt();
    Streak_5_Times = nextInt();
    Streak_10_Times = nextInt();
    Won_Hit19_Times = nextInt();
    Won_Hit20_Times = nextInt();
    Stand6_Times = nextInt();
    Double_Times = nextInt();
    Won_SplitWonBoth_Times = nextInt();
    Won_SplitWonBoth21_Times = nextInt();
    Won_6Cards_Times = nextInt();
    Won_Chips100More_Times = nextInt();
    Won_Chips2000More_Times = nextInt();
    Won_Chips20000More_Times = nextInt();
    Won_Chips200000More_Times = nextInt();
    Won_GambleAllChips_Times = nextInt();
    PushTimes = nextInt();
    Cash_Over_20000 = nextInt();
    Cash_Over_200000 = nextInt();
    Cash_Over_2000000 = nextInt();
    setPlay_LastDays(nextDate());
    Play_DaysStraight = nextInt();
    Play_DaysStraightLongest = nextInt();
    Play_DaysStraightLongestEver = nextInt();
    loadList<GameResult>(GameResultList, pieces[i++]);
    IsIntialNewHand = nextBool();
    IsNewHand = nextBool();
    IsIntialCard = nextBool();
    DealerGetCardDelay = nextInt();
    RunCount = nextInt();
    int desk = nextInt();
    CurSelectedDesk =
        desk >= 2 && desk <= 7 ? static_cast<MAP_LEVEL_INDEX>(desk) : MAP_LEVEL_THE_MIRAGE;
    loadList<GameResultHistory>(Result_HistoryList, pieces[i++]);
    if (!Result_HistoryThisHand) setResult_HistoryThisHand(GameResultHistory::create());
    Result_HistoryThisHand->loadString(eng::String::create(pieces[i++]));
}

void GameStatistics::dayRollover(bool atTableEntry) {
    eng::String* today = Config::getTodaydaysStr();
    auto restartStreak = [this, today]() {
        setPlay_LastDays(today);
        Play_DaysStraight = 1;
        Play_DaysStraightLongest = 1;
    };
    bool sameDayFirstTable = false;
    if (Config::timeCompare(today, Play_LastDays) == 1) {
        restartStreak();  // the clock went back
    } else if (atTableEntry && Config::timeCompare(Play_LastDays, today) == 2 &&
               Play_DaysStraight <= 0) {
        Play_DaysStraight = 1;
        Play_DaysStraightLongest = 1;
        sameDayFirstTable = true;
    }
    if (!sameDayFirstTable) {
        // Computed from Play_LastDays as it stands now, so at most one step moves the streak.
        eng::String* next = Config::aNewTimeAddDays(Play_LastDays, 1);
        if (next && Config::timeCompare(next, today) == 2) {
            setPlay_LastDays(today);
            bump(Play_DaysStraight);
        } else if (next && Config::timeCompare(today, next) == 3) {
            restartStreak();  // at least one day was missed
        }
    }
    if (Play_DaysStraight > Play_DaysStraightLongest) Play_DaysStraightLongest = Play_DaysStraight;
    if (Play_DaysStraightLongest > Play_DaysStraightLongestEver) {
        Play_DaysStraightLongestEver = Play_DaysStraightLongest;
    }
    if (atTableEntry) return;
    int todayOrder = Config::timeCompare(CashResultTodayDate, today);
    if (todayOrder != 2) {
        if (todayOrder == 1) {
            CashResultToday = 0;
            Today_PlayTimes = 0;
            Today_BlackJack_Times = 0;
            Today_Won_Times = 0;
            Today_Won_Streak = 0;
            Today_SplitTimes = 0;
        }
        setCashResultTodayDate(today);
    }
}

std::string GameStatistics::splitTimesText() const {
    return std::to_string(SplitTimes) + ";" + std::to_string(Today_SplitTimes);
}

void GameStatistics::loadSplitTimes(eng::String* text) {
    eng::Array* pieces = text ? Config::componentByChar(text, ';') : nullptr;
    if (!pieces || pieces->count() != 2) {
        eng::log("split counts of another form: %s", text ? text->getString().c_str() : "");
        return;
    }
    SplitTimes = static_cast<eng::String*>(pieces->objectAtIndex(0))->intValue();
    Today_SplitTimes = static_cast<eng::String*>(pieces->objectAtIndex(1))->intValue();
}

int GameStatistics::partsPlayed() const {
    return std::max(Config::saturatingAdd(PlayTimes, SplitTimes), Won_Times);
}

int GameStatistics::todayPartsPlayed() const {
    return std::max(Config::saturatingAdd(Today_PlayTimes, Today_SplitTimes), Today_Won_Times);
}

void GameStatistics::recordHandEnd(GameResult* result, const SeatHandFlags& seat, int cashInHand,
                                   eng::Array* resultHistory, const Config& config) {
    if (!result) {
        eng::log("recordHandEnd without a result");
        return;
    }
    if (seat.isSplit) result->setIsSplit(true);
    Cash = cashInHand;
    if (Cash > BestCash) BestCash = Cash;
    const int mainAmount = result->getResultAccount();
    const int splitAmount = result->getResultAccount_Extend();
    const long long net =
        static_cast<long long>(mainAmount) + splitAmount + result->getResultAccount_Insurance();
    CashResult = Config::saturatingAdd(CashResult, net);
    if (!GameResultList) setGameResultList(eng::Array::create());
    GameResultList->addObject(result);
    CashResultToday = Config::saturatingAdd(CashResultToday, net);
    trimToNewest(GameResultList, kResultListLimit);
    trimToNewest(resultHistory, kResultListLimit);

    applyUnlockRule(config);

    const bool blackJack = result->getIsBlackJack();
    bump(Today_PlayTimes);
    if (blackJack) bump(Today_BlackJack_Times);
    if (mainAmount > 0) bump(Today_Won_Times);
    if (splitAmount > 0) bump(Today_Won_Times);
    bump(PlayTimes);
    if (seat.isSplit) {
        bump(Today_SplitTimes);
        bump(SplitTimes);
    }
    if (blackJack) bump(BlackJack_Times);
    if (mainAmount > 0) bump(Won_Times);
    if (splitAmount > 0) bump(Won_Times);

    // Streaks follow the order in which the parts were settled.
    auto streak = [this](int amount) {
        if (amount > 0) {
            bump(Today_Won_Streak);
            bump(Won_Streak);
            if (Today_Won_StreakEver < Today_Won_Streak) Today_Won_StreakEver = Today_Won_Streak;
            if (Won_StreakEver < Won_Streak) Won_StreakEver = Won_Streak;
            if (Won_StreakEver == 5) bump(Streak_5_Times);
            if (Won_StreakEver == 10) bump(Streak_10_Times);
        } else {
            Won_Streak = 0;
            Today_Won_Streak = 0;
        }
    };
    for (int order = 1; order <= 2; ++order) {
        if (result->getResultIndex() == order) streak(mainAmount);
        if (result->getResult_ExtendIndex() == order) streak(splitAmount);
    }

    struct Part {
        int amount, value, cards;
        bool hit19, hit20, doubled;
    };
    const Part parts[] = {
        {mainAmount, result->getValue(), result->getCardCount(), seat.isHitOn19, seat.isHitOn20,
         seat.isDouble},
        {splitAmount, result->getValue_Extend(), result->getCardCount_Extend(),
         seat.isHitOn19_Extend, seat.isHitOn20_Extend, seat.isDouble_Extend},
    };
    for (const Part& part : parts) {
        if (part.amount <= 0) continue;
        if (part.hit19) bump(Won_Hit19_Times);
        if (part.hit20) bump(Won_Hit20_Times);
        if (part.value <= 6) bump(Stand6_Times);
        if (part.doubled) bump(Double_Times);
        if (part.cards > 5) bump(Won_6Cards_Times);
        if (part.amount > 99) bump(Won_Chips100More_Times);
        if (part.amount > 1999) bump(Won_Chips2000More_Times);
        if (part.amount > 19999) bump(Won_Chips20000More_Times);
        if (part.amount > 199999) bump(Won_Chips200000More_Times);
        if (seat.isGambledAllChips) bump(Won_GambleAllChips_Times);
    }
    if (seat.isSplit) {
        if (mainAmount > 0 && splitAmount > 0) bump(Won_SplitWonBoth_Times);
        if (result->getValue() == 21 && result->getValue_Extend() == 21) {
            bump(Won_SplitWonBoth21_Times);
        }
    }
    if (result->getResult() == GameResult_Push) bump(PushTimes);
    if (result->getResult_Extend() == GameResult_Push) bump(PushTimes);
    if (Cash > 19999) Cash_Over_20000 = 1;
    if (Cash > 199999) Cash_Over_200000 = 1;
    if (Cash > 1999999) Cash_Over_2000000 = 1;
}

void GameStatistics::saveCurrentGameStatistics(const std::string& key, const std::string& text) {
    recordStore().saveRecord(key, text);
}

eng::String* GameStatistics::loadCurrentGameStatistics(const std::string& key) {
    return recordStore().loadRecord(key);
}

void GameStatistics::holdRecordWrites() {
    recordStore().holdWrites();
}

void GameStatistics::releaseRecordWrites() {
    recordStore().releaseWrites();
}

bool GameStatistics::flushRecordWrites() {
    return recordStore().flushWrites();
}

uint64_t GameStatistics::recordWriteMark() {
    return recordStore().writeMark();
}

bool GameStatistics::recordWritesDurable(uint64_t mark) {
    return recordStore().isDurable(mark);
}

std::string GameStatistics::recordWriteFailure() {
    return recordStore().writeFailure();
}

void GameStatistics::setRecordStore(RecordStore* store) {
    installedStore() = store;
}
