/*
 * Turns counters of the statistics record into casino and badge flags and announces new ones one
 * at a time. Both groups are reached by number through flagField, and a badge number also picks
 * its row in kBadges, so the two tables must keep the same order. detectShowedAchievement leaves
 * in one record what is reached but not yet shown, and counts it. showAchievementAndSounds then
 * moves one flag from that record to the shown one, which keeps the next detection from finding it
 * again. markAchievedAtStartup has to run before all this, or old achievements would be announced.
 */
#include "GameAchievement.h"

#include "GameStatistics.h"

namespace {

using Counter = int (GameStatistics::*)() const;

// A badge's condition: a counter of the statistics that must reach a threshold.
struct Condition {
    // Must not be null: isBadgeReached calls it without a check.
    Counter counter;
    // Inclusive: with 50, a counter of exactly 50 satisfies the badge.
    int threshold;
};

// In badge order, index 1 first.
const Condition kBadges[GameAchievement::kBadgeCount] = {
    {&GameStatistics::getBlackJack_Times, 1},
    {&GameStatistics::getBlackJack_Times, 50},
    {&GameStatistics::getBlackJack_Times, 500},
    {&GameStatistics::getPushTimes, 1},
    {&GameStatistics::getPushTimes, 50},
    {&GameStatistics::getWon_Times, 1},
    {&GameStatistics::getWon_Times, 100},
    {&GameStatistics::getWon_Times, 2000},
    {&GameStatistics::getWon_Times, 10000},
    {&GameStatistics::getStreak_5_Times, 1},
    {&GameStatistics::getStreak_10_Times, 1},
    {&GameStatistics::getWon_SplitWonBoth_Times, 1},
    {&GameStatistics::getWon_SplitWonBoth21_Times, 1},
    {&GameStatistics::getDouble_Times, 10},
    {&GameStatistics::getDouble_Times, 500},
    {&GameStatistics::getWon_6Cards_Times, 1},
    {&GameStatistics::getWon_Hit19_Times, 10},
    {&GameStatistics::getWon_Hit20_Times, 1},
    {&GameStatistics::getWon_Chips100More_Times, 10},
    {&GameStatistics::getWon_Chips2000More_Times, 10},
    {&GameStatistics::getWon_Chips20000More_Times, 10},
    {&GameStatistics::getWon_Chips200000More_Times, 10},
    {&GameStatistics::getWon_GambleAllChips_Times, 1},
    {&GameStatistics::getWon_GambleAllChips_Times, 10},
    {&GameStatistics::getCash_Over_20000, 1},
    {&GameStatistics::getCash_Over_200000, 1},
    {&GameStatistics::getCash_Over_2000000, 1},
    {&GameStatistics::getStand6_Times, 1},
    {&GameStatistics::getPlay_DaysStraightLongestEver, 5},
    {&GameStatistics::getPlay_DaysStraightLongestEver, 50},
    {&GameStatistics::getPlay_DaysStraightLongestEver, 500},
};

// Casinos count from 1, so 0 and 8 are refused.
bool validDesk(int casino) {
    return casino >= 1 && casino <= GameAchievement::kDeskCount;
}

// Keeps badge numbers inside kBadges and flagField, which are indexed without a check of their
// own.
bool validBadge(int index) {
    return index >= 1 && index <= GameAchievement::kBadgeCount;
}

}  // namespace

// Maps a slot to a member pointer, so that loops can reach the separately named properties. The
// slot is not checked; callers validate the number first. Badge 1 is slot 7 + 1 - 1 = 7,
// IsShow_BlackJack_1, and badge 31 is slot 37, IsShow_DayStraight_500. A new badge needs its entry
// here at the same place as in kBadges.
GameAchievement::Flag GameAchievement::flagField(int slot) {
    static const Flag fields[kDeskCount + kBadgeCount] = {
        &GameAchievement::IsShow_Desk_1,
        &GameAchievement::IsShow_Desk_2,
        &GameAchievement::IsShow_Desk_3,
        &GameAchievement::IsShow_Desk_4,
        &GameAchievement::IsShow_Desk_5,
        &GameAchievement::IsShow_Desk_6,
        &GameAchievement::IsShow_Desk_7,
        &GameAchievement::IsShow_BlackJack_1,
        &GameAchievement::IsShow_BlackJack_50,
        &GameAchievement::IsShow_BlackJack_500,
        &GameAchievement::IsShow_Push_1,
        &GameAchievement::IsShow_Push_50,
        &GameAchievement::IsShow_Won_1,
        &GameAchievement::IsShow_Won_100,
        &GameAchievement::IsShow_Won_2000,
        &GameAchievement::IsShow_Won_10000,
        &GameAchievement::IsShow_WonInaRow_5,
        &GameAchievement::IsShow_WonInaRow_10,
        &GameAchievement::IsShow_Split_Won,
        &GameAchievement::IsShow_Split_Get21,
        &GameAchievement::IsShow_Double_10,
        &GameAchievement::IsShow_Double_500,
        &GameAchievement::IsShow_6CardsWon_1,
        &GameAchievement::IsShow_HitOn19Won_10,
        &GameAchievement::IsShow_HitOn20Won_1,
        &GameAchievement::IsShow_100ChipsWon_10,
        &GameAchievement::IsShow_2000ChipsWon_10,
        &GameAchievement::IsShow_20000ChipsWon_10,
        &GameAchievement::IsShow_200000ChipsWon_10,
        &GameAchievement::IsShow_GambledWon_1,
        &GameAchievement::IsShow_GambledWon_10,
        &GameAchievement::IsShow_Earn20000_1,
        &GameAchievement::IsShow_Earn200000_1,
        &GameAchievement::IsShow_Earn2000000_1,
        &GameAchievement::IsShow_StandOn6Won_1,
        &GameAchievement::IsShow_DayStraight_5,
        &GameAchievement::IsShow_DayStraight_50,
        &GameAchievement::IsShow_DayStraight_500,
    };
    return fields[slot];
}

GameAchievement::GameAchievement() {
    initValue();
}

GameAchievement* GameAchievement::create() {
    auto* record = new GameAchievement();
    record->autorelease();
    return record;
}

void GameAchievement::initValue() {
    // The count must go to 0 together with the flags: detectShowedAchievement relies on it when it
    // returns early after priming.
    setIsShowCount(0);
    for (int k = 1; k <= kDeskCount; ++k) setDeskFlag(k, false);
    for (int i = 1; i <= kBadgeCount; ++i) setBadgeFlag(i, false);
}

bool GameAchievement::isDeskFlag(int casino) const {
    return validDesk(casino) && this->*flagField(casino - 1);
}

void GameAchievement::setDeskFlag(int casino, bool value) {
    if (validDesk(casino)) this->*flagField(casino - 1) = value;
}

bool GameAchievement::isBadgeFlag(int index) const {
    return validBadge(index) && this->*flagField(kDeskCount + index - 1);
}

void GameAchievement::setBadgeFlag(int index, bool value) {
    if (validBadge(index)) this->*flagField(kDeskCount + index - 1) = value;
}

// Passes the number on unchecked; the loops here call it with 1 to 7.
bool GameAchievement::isDeskReached(const GameStatistics& statistics, int casino) {
    return statistics.isDeskUnlocked(casino);
}

bool GameAchievement::isBadgeReached(const GameStatistics& statistics, int index) {
    if (!validBadge(index)) return false;
    const Condition& badge = kBadges[index - 1];
    // Badge 2 reads getBlackJack_Times against 50, so 49 gives false and 50 gives true.
    return (statistics.*badge.counter)() >= badge.threshold;
}

// Only sets flags: one that is already set stays set, even if its condition does not hold.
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
    // The record comes back as it was, not cleared, so flags pending from an earlier call survive.
    if (mode != GAME_MODE_NORMAL || !shown || !statistics) return detected;
    if (!detected) detected = create();
    detected->initValue();
    for (int k = 1; k <= kDeskCount; ++k) detected->setDeskFlag(k, isDeskReached(*statistics, k));
    for (int i = 1; i <= kBadgeCount; ++i) {
        detected->setBadgeFlag(i, isBadgeReached(*statistics, i));
    }
    // The first detection in a process announces nothing; it only primes the flag.
    if (!statistics->getisShowAchievement()) {
        // The flags now hold everything reached so far, but the count is still 0, so
        // showAchievementAndSounds announces none of them.
        statistics->setisShowAchievement(true);
        return detected;
    }
    // The first casino is open from the start: it is shown without ever being announced.
    if (detected->isDeskFlag(1) && !shown->isDeskFlag(1)) shown->setDeskFlag(1, true);
    // Cleared in every case, so casino 1 never enters the count and the loop below can start at 2.
    detected->setDeskFlag(1, false);

    int count = 0;
    for (int k = 2; k <= kDeskCount; ++k) {
        bool pending = detected->isDeskFlag(k) && !shown->isDeskFlag(k);
        detected->setDeskFlag(k, pending);
        count += pending;
    }
    for (int i = 1; i <= kBadgeCount; ++i) {
        // The flag changes its meaning from reached to pending. With 50 blackjacks and badge 1
        // already shown, badges 1 and 2 are reached, but only badge 2 stays set and adds 1 to the
        // count.
        bool pending = detected->isBadgeFlag(i) && !shown->isBadgeFlag(i);
        detected->setBadgeFlag(i, pending);
        count += pending;
    }
    detected->setIsShowCount(count);
    return detected;
}

bool GameAchievement::showAchievementAndSounds(GameAchievement* detected, GameAchievement* shown,
                                               const AchievementShowState& state,
                                               AchievementShowTarget& target) {
    // A refusal leaves both records alone, so the achievement waits until the popup or tip is
    // gone.
    if (state.isAchievementLayerPop || state.isUnLockShow || state.isShowTip) return false;
    if (!detected || !shown || detected->getIsShowCount() < 1) return false;

    for (int k = 1; k <= kDeskCount; ++k) {
        if (!detected->isDeskFlag(k)) continue;
        // Both records change before the layer opens. The count drops with the flag, so it stays
        // equal to the number of flags still pending.
        shown->setDeskFlag(k, true);
        detected->setDeskFlag(k, false);
        detected->setIsShowCount(detected->getIsShowCount() - 1);
        if (state.isMusicOn) target.playAchievementSound();
        target.showUnLockLayer(k);
        // One announcement per call: with two casinos pending, the second waits for a later call.
        return true;
    }
    for (int i = 1; i <= kBadgeCount; ++i) {
        if (!detected->isBadgeFlag(i)) continue;
        if (state.isMusicOn) target.playAchievementSound();
        shown->setBadgeFlag(i, true);
        detected->setBadgeFlag(i, false);
        detected->setIsShowCount(detected->getIsShowCount() - 1);
        // The cast takes the badge number as the enum's value, so WIN_SHINE_INDEX has to number
        // the badges as kBadges does.
        target.showWinShineLayer(static_cast<WIN_SHINE_INDEX>(i));
        return true;
    }
    return false;
}

// Looks at the count alone, so a freshly primed record, with flags set but a count of 0, gives
// false.
bool GameAchievement::isShowedAchievement(const GameAchievement* detected) {
    return detected && detected->getIsShowCount() > 0;
}
