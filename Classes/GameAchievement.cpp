/*
 * Works out which casinos and badges a player has newly reached and hands them out one
 * announcement at a time. Two records of the same type work together: detectShowedAchievement
 * leaves in one of them what the statistics have reached and the shown record lacks, and
 * showAchievementAndSounds moves one flag per call from it to the shown record. Two tables of
 * member pointers let loops over numbers reach the separately named flags. The count in the
 * pending record, not its flags, tells whether anything waits to be announced.
 */
#include "GameAchievement.h"

#include "GameStatistics.h"

namespace {

using FlagGetter = bool (GameAchievement::*)() const;
using FlagSetter = void (GameAchievement::*)(bool);
using Counter = int (GameStatistics::*)() const;

// Getter and setter of one flag as member pointers, to be called on whichever record is at hand.
struct FlagAccess {
    FlagGetter get;
    FlagSetter set;
};

// Entry k - 1 serves casino k, so the order of the lines is the numbering.
const FlagAccess kDeskFlags[GameAchievement::kDeskCount] = {
    {&GameAchievement::getIsShow_Desk_1, &GameAchievement::setIsShow_Desk_1},
    {&GameAchievement::getIsShow_Desk_2, &GameAchievement::setIsShow_Desk_2},
    {&GameAchievement::getIsShow_Desk_3, &GameAchievement::setIsShow_Desk_3},
    {&GameAchievement::getIsShow_Desk_4, &GameAchievement::setIsShow_Desk_4},
    {&GameAchievement::getIsShow_Desk_5, &GameAchievement::setIsShow_Desk_5},
    {&GameAchievement::getIsShow_Desk_6, &GameAchievement::setIsShow_Desk_6},
    {&GameAchievement::getIsShow_Desk_7, &GameAchievement::setIsShow_Desk_7},
};

// A badge: its flag and the counter that must reach a threshold.
struct Badge {
    FlagAccess flag;
    Counter counter;
    // Compared with >=, so a badge still counts as reached when its counter jumps past the goal.
    int threshold;
};

// Pastes the names of the accessors together. A flag such as 6CardsWon_1, which could not be an
// identifier alone, works because it is joined to getIsShow_ first.
#define BADGE(flag, counter, threshold)                                           \
    {                                                                             \
        {&GameAchievement::getIsShow_##flag, &GameAchievement::setIsShow_##flag}, \
            &GameStatistics::get##counter, threshold                              \
    }

// In badge order, index 1 first.
const Badge kBadges[GameAchievement::kBadgeCount] = {
    BADGE(BlackJack_1, BlackJack_Times, 1),
    BADGE(BlackJack_50, BlackJack_Times, 50),
    BADGE(BlackJack_500, BlackJack_Times, 500),
    BADGE(Push_1, PushTimes, 1),
    BADGE(Push_50, PushTimes, 50),
    BADGE(Won_1, Won_Times, 1),
    BADGE(Won_100, Won_Times, 100),
    BADGE(Won_2000, Won_Times, 2000),
    BADGE(Won_10000, Won_Times, 10000),
    BADGE(WonInaRow_5, Streak_5_Times, 1),
    BADGE(WonInaRow_10, Streak_10_Times, 1),
    BADGE(Split_Won, Won_SplitWonBoth_Times, 1),
    BADGE(Split_Get21, Won_SplitWonBoth21_Times, 1),
    BADGE(Double_10, Double_Times, 10),
    BADGE(Double_500, Double_Times, 500),
    BADGE(6CardsWon_1, Won_6Cards_Times, 1),
    BADGE(HitOn19Won_10, Won_Hit19_Times, 10),
    BADGE(HitOn20Won_1, Won_Hit20_Times, 1),
    BADGE(100ChipsWon_10, Won_Chips100More_Times, 10),
    BADGE(2000ChipsWon_10, Won_Chips2000More_Times, 10),
    BADGE(20000ChipsWon_10, Won_Chips20000More_Times, 10),
    BADGE(200000ChipsWon_10, Won_Chips200000More_Times, 10),
    BADGE(GambledWon_1, Won_GambleAllChips_Times, 1),
    BADGE(GambledWon_10, Won_GambleAllChips_Times, 10),
    BADGE(Earn20000_1, Cash_Over_20000, 1),
    BADGE(Earn200000_1, Cash_Over_200000, 1),
    BADGE(Earn2000000_1, Cash_Over_2000000, 1),
    BADGE(StandOn6Won_1, Stand6_Times, 1),
    BADGE(DayStraight_5, Play_DaysStraightLongestEver, 5),
    BADGE(DayStraight_50, Play_DaysStraightLongestEver, 50),
    BADGE(DayStraight_500, Play_DaysStraightLongestEver, 500),
};

#undef BADGE

bool validDesk(int casino) {
    return casino >= 1 && casino <= GameAchievement::kDeskCount;
}

// Guards the lookups in kBadges. Badge numbers start at 1 and the array at 0, so index 0 would
// otherwise read the entry before the first.
bool validBadge(int index) {
    return index >= 1 && index <= GameAchievement::kBadgeCount;
}

}  // namespace

GameAchievement::GameAchievement() {
    initValue();
}

GameAchievement* GameAchievement::create() {
    auto* record = new GameAchievement();
    record->autorelease();
    return record;
}

// Clears the count together with the flags, so that no old count outlives the flags it was made
// from.
void GameAchievement::initValue() {
    setIsShowCount(0);
    for (int k = 1; k <= kDeskCount; ++k) setDeskFlag(k, false);
    for (int i = 1; i <= kBadgeCount; ++i) setBadgeFlag(i, false);
}

// The range check short-circuits the table access, so a number outside the range reads as not set.
bool GameAchievement::isDeskFlag(int casino) const {
    return validDesk(casino) && (this->*kDeskFlags[casino - 1].get)();
}

void GameAchievement::setDeskFlag(int casino, bool value) {
    if (validDesk(casino)) (this->*kDeskFlags[casino - 1].set)(value);
}

bool GameAchievement::isBadgeFlag(int index) const {
    return validBadge(index) && (this->*kBadges[index - 1].flag.get)();
}

void GameAchievement::setBadgeFlag(int index, bool value) {
    if (validBadge(index)) (this->*kBadges[index - 1].flag.set)(value);
}

bool GameAchievement::isDeskReached(const GameStatistics& statistics, int casino) {
    return statistics.isDeskUnlocked(casino);
}

// With getPushTimes at 49 only badge 4 (goal 1) is reached; at 50 badge 5 (goal 50) is reached as
// well.
bool GameAchievement::isBadgeReached(const GameStatistics& statistics, int index) {
    if (!validBadge(index)) return false;
    const Badge& badge = kBadges[index - 1];
    return (statistics.*badge.counter)() >= badge.threshold;
}

// Sets flags and never clears one, so a flag that is already set survives even if its counter
// reads lower now. Nothing is counted or announced here.
void GameAchievement::markAchievedAtStartup(const GameStatistics* statistics) {
    if (!statistics) return;
    for (int k = 1; k <= kDeskCount; ++k) {
        if (isDeskReached(*statistics, k)) setDeskFlag(k, true);
    }
    for (int i = 1; i <= kBadgeCount; ++i) {
        if (isBadgeReached(*statistics, i)) setBadgeFlag(i, true);
    }
}

GameAchievement* GameAchievement::detectShowedAchievement(GameAchievement* detected,
                                                          GameAchievement* shown,
                                                          GameStatistics* statistics,
                                                          GAME_MODE_INDEX mode) {
    // Leaves the pending record as it was, including announcements still waiting in it; the result
    // is null if it was null.
    if (mode != GAME_MODE_NORMAL || !shown || !statistics) return detected;
    // A null record is replaced by a new one, so the caller has to go on with the returned
    // pointer.
    if (!detected) detected = create();
    detected->initValue();
    for (int k = 1; k <= kDeskCount; ++k) detected->setDeskFlag(k, isDeskReached(*statistics, k));
    for (int i = 1; i <= kBadgeCount; ++i) {
        detected->setBadgeFlag(i, isBadgeReached(*statistics, i));
    }
    // The first detection in a process announces nothing; it only primes the flag.
    if (!statistics->getisShowAchievement()) {
        statistics->setisShowAchievement(true);
        // The flags still hold everything reached, but the count is 0 since initValue, which keeps
        // showAchievementAndSounds from announcing any of it.
        return detected;
    }
    // The first casino is open from the start: it is shown without ever being announced.
    if (detected->isDeskFlag(1) && !shown->isDeskFlag(1)) shown->setDeskFlag(1, true);
    detected->setDeskFlag(1, false);

    int count = 0;
    for (int k = 2; k <= kDeskCount; ++k) {
        // Narrows "reached" to "reached and not yet shown". If badges 4 and 5 are reached and 4 is
        // already shown, only 5 stays set and adds 1 to the count.
        bool pending = detected->isDeskFlag(k) && !shown->isDeskFlag(k);
        detected->setDeskFlag(k, pending);
        count += pending;
    }
    for (int i = 1; i <= kBadgeCount; ++i) {
        bool pending = detected->isBadgeFlag(i) && !shown->isBadgeFlag(i);
        detected->setBadgeFlag(i, pending);
        count += pending;
    }
    detected->setIsShowCount(count);
    return detected;
}

// Announces at most one item per call, casinos before badges, and returns true if it did. Further
// items wait for later calls, each lowering the count by one.
bool GameAchievement::showAchievementAndSounds(GameAchievement* detected, GameAchievement* shown,
                                               const AchievementShowState& state,
                                               AchievementShowTarget& target) {
    // While another layer or tip is up nothing is changed, so the waiting item is not lost.
    if (state.isAchievementLayerPop || state.isUnLockShow || state.isShowTip) return false;
    if (!detected || !shown || detected->getIsShowCount() < 1) return false;

    for (int k = 1; k <= kDeskCount; ++k) {
        if (!detected->isDeskFlag(k)) continue;
        // Recording the casino as shown keeps the next detection from finding it again; clearing
        // it here keeps the next call from repeating it.
        shown->setDeskFlag(k, true);
        detected->setDeskFlag(k, false);
        detected->setIsShowCount(detected->getIsShowCount() - 1);
        if (state.isMusicOn) target.playAchievementSound();
        target.showUnLockLayer(k);
        return true;
    }
    for (int i = 1; i <= kBadgeCount; ++i) {
        if (!detected->isBadgeFlag(i)) continue;
        if (state.isMusicOn) target.playAchievementSound();
        shown->setBadgeFlag(i, true);
        detected->setBadgeFlag(i, false);
        detected->setIsShowCount(detected->getIsShowCount() - 1);
        // The badge number is cast straight to the enum, so WIN_SHINE_INDEX must number the badges
        // in the order of kBadges.
        target.showWinShineLayer(static_cast<WIN_SHINE_INDEX>(i));
        return true;
    }
    return false;
}

bool GameAchievement::isShowedAchievement(const GameAchievement* detected) {
    return detected && detected->getIsShowCount() > 0;
}
