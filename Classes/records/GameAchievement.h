#pragma once
// Achievements: seven casino flags and 31 badge flags, each a fixed condition on the
// statistics record, so nothing here is ever stored.
//
// Two records are used. The application's record (one per process) holds what has been shown
// already; the start-up marking fills it from the loaded statistics. The table's detection
// record is rebuilt every frame and holds what has been reached but not yet shown; the
// table announces from it one achievement at a time.
#include "GameEnums.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class GameStatistics;

// What the table scene does to announce an achievement.
class AchievementShowTarget {
public:
    virtual ~AchievementShowTarget() = default;
    // The achievement effect ("sound_Achievement"); only called when music is on.
    virtual void playAchievementSound() = 0;
    // The win-shine popup with the badge's text and picture.
    virtual void showWinShineLayer(WIN_SHINE_INDEX index) = 0;
    // The casino-unlocked layer for casino 2 to 7.
    virtual void showUnLockLayer(int casino) = 0;
};

// The table's state that an announcement depends on, read in the frame it may start.
struct AchievementShowState {
    bool isAchievementLayerPop = false;  // the win-shine popup is up
    bool isUnLockShow = false;           // the casino-unlocked layer is up
    bool isShowTip = false;              // a tip is up (Config::getIsShowTip)
    bool isMusicOn = false;
};

class GameAchievement : public eng::Ref {
public:
    static constexpr int kDeskCount = 7;
    static constexpr int kBadgeCount = WIN_SHINE_COUNT;

    GameAchievement();
    // A cleared record, autoreleased.
    static GameAchievement* create();

    ENG_PROPERTY(int, IsShowCount)
    ENG_PROPERTY(bool, IsShow_Desk_1)
    ENG_PROPERTY(bool, IsShow_Desk_2)
    ENG_PROPERTY(bool, IsShow_Desk_3)
    ENG_PROPERTY(bool, IsShow_Desk_4)
    ENG_PROPERTY(bool, IsShow_Desk_5)
    ENG_PROPERTY(bool, IsShow_Desk_6)
    ENG_PROPERTY(bool, IsShow_Desk_7)
    ENG_PROPERTY(bool, IsShow_BlackJack_1)
    ENG_PROPERTY(bool, IsShow_BlackJack_50)
    ENG_PROPERTY(bool, IsShow_BlackJack_500)
    ENG_PROPERTY(bool, IsShow_Push_1)
    ENG_PROPERTY(bool, IsShow_Push_50)
    ENG_PROPERTY(bool, IsShow_Won_1)
    ENG_PROPERTY(bool, IsShow_Won_100)
    ENG_PROPERTY(bool, IsShow_Won_2000)
    ENG_PROPERTY(bool, IsShow_Won_10000)
    ENG_PROPERTY(bool, IsShow_WonInaRow_5)
    ENG_PROPERTY(bool, IsShow_WonInaRow_10)
    ENG_PROPERTY(bool, IsShow_Split_Won)
    ENG_PROPERTY(bool, IsShow_Split_Get21)
    ENG_PROPERTY(bool, IsShow_Double_10)
    ENG_PROPERTY(bool, IsShow_Double_500)
    ENG_PROPERTY(bool, IsShow_6CardsWon_1)
    ENG_PROPERTY(bool, IsShow_HitOn19Won_10)
    ENG_PROPERTY(bool, IsShow_HitOn20Won_1)
    ENG_PROPERTY(bool, IsShow_100ChipsWon_10)
    ENG_PROPERTY(bool, IsShow_2000ChipsWon_10)
    ENG_PROPERTY(bool, IsShow_20000ChipsWon_10)
    ENG_PROPERTY(bool, IsShow_200000ChipsWon_10)
    ENG_PROPERTY(bool, IsShow_GambledWon_1)
    ENG_PROPERTY(bool, IsShow_GambledWon_10)
    ENG_PROPERTY(bool, IsShow_Earn20000_1)
    ENG_PROPERTY(bool, IsShow_Earn200000_1)
    ENG_PROPERTY(bool, IsShow_Earn2000000_1)
    ENG_PROPERTY(bool, IsShow_StandOn6Won_1)
    ENG_PROPERTY(bool, IsShow_DayStraight_5)
    ENG_PROPERTY(bool, IsShow_DayStraight_50)
    ENG_PROPERTY(bool, IsShow_DayStraight_500)

public:
    // Clears every field.
    void initValue();

    // Flags by number: casino 1 to 7, badge 1 to 31; false (or ignored) for other numbers.
    bool isDeskFlag(int casino) const;
    void setDeskFlag(int casino, bool value);
    bool isBadgeFlag(int index) const;
    void setBadgeFlag(int index, bool value);

    // Whether the statistics satisfy a casino's or a badge's condition now.
    static bool isDeskReached(const GameStatistics& statistics, int casino);
    static bool isBadgeReached(const GameStatistics& statistics, int index);

    // Start-up marking, on the application's record once the statistics are loaded: sets
    // every flag whose condition holds, so none of them is announced in this process.
    void markAchievedAtStartup(const GameStatistics* statistics);

    // The table's per-frame detection. Rebuilds `detected` (a new autoreleased record when it
    // is null) with what the statistics satisfy and `shown` lacks, and returns the record the
    // table keeps (and retains). The first detection of a process only primes the statistics'
    // isShowAchievement; casino 1 is marked shown without an announcement. Training play, or
    // a missing record, detects nothing.
    static GameAchievement* detectShowedAchievement(GameAchievement* detected,
                                                    GameAchievement* shown,
                                                    GameStatistics* statistics,
                                                    GAME_MODE_INDEX mode);
    // Announces the first pending achievement (casinos before badges) unless a popup, the
    // unlock layer or a tip is up: marks it shown, takes it off `detected`, plays the sound
    // when music is on and opens its popup. True when one was announced.
    static bool showAchievementAndSounds(GameAchievement* detected, GameAchievement* shown,
                                         const AchievementShowState& state,
                                         AchievementShowTarget& target);
    // A detection record with something waiting to be announced.
    static bool isShowedAchievement(const GameAchievement* detected);

private:
    using Flag = bool GameAchievement::*;
    // The flags in field order: casinos 1 to 7 at slots 0 to 6, then badges 1 to 31.
    static Flag flagField(int slot);
};
