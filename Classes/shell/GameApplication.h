#pragma once
// The one application object: owns the process-wide singletons, keeps the music switch and
// the few settings outside the records, and runs the records' part of launch and of going
// to the background.
#include "Config.h"
#include "GameEnums.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameStatistics.h"
#include "Sound.h"
#include "engine/Application.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Property.h"

class GameState;
class GameAchievement;

class GameApplication : public eng::Application {
public:
    GameApplication();
    ~GameApplication() override;

    // The engine's shared application as the game's (null when there is none).
    static GameApplication* getInstance();

    // Launch: sets the 800 x 480 design size and the 60 Hz frame interval, loads
    // "Game_Statistics", applies the start-up settings, starts the menu music when it is on
    // and stamps the launch time. Always succeeds.
    bool applicationDidFinishLaunching() override;
    // Going to the background: stores the music setting as "Game_Settings", takes the table's
    // restore point when the table is showing, keeps the banner state for the return, stops
    // the music and pauses the director.
    void applicationDidEnterBackground() override;
    // Coming back: resumes the director and the music channel, restarts the menu music when
    // it is on and no table is showing, and restores the banner state kept at the background.
    void applicationWillEnterForeground() override;

    ENG_PROPERTY_RETAIN(eng::String*, playHintStr)
    ENG_PROPERTY(ADMOD_POS_INDEX, isShowAdMobPos)
    ENG_PROPERTY(bool, trainPlayWon)
    ENG_PROPERTY(int, trainPlayCount)
    ENG_PROPERTY(int, trainWonCount)
    ENG_PROPERTY(int, trainBlackJacks)
    ENG_PROPERTY_REF(eng::Size, ScreenSize)
    ENG_PROPERTY(bool, isMusicOn)
    ENG_PROPERTY_RETAIN(eng::String*, APPID)

public:
    // The owned singletons.
    Config* getConfig() const { return config_; }
    Sound* getSound() const { return sound_; }
    GameStatistics* getGameStatistics() const { return statistics_; }
    GameResult* getGameResult() const { return result_; }
    GameResultHistory* getGameResultHistory() const { return resultHistory_; }
    // Keeps the first-run marker ("fistTimeRun").
    GameState* getGameState() const { return gameState_; }
    // The achievements already shown in this process.
    GameAchievement* getGameAchievement() const { return achievement_; }

    // Menu music through the sound front end.
    void playBackgroundSound();
    void pauseBackgroundSound();
    void stopBackgroundSound();

    // Banner adverts are not displayed on this platform: the request is only recorded.
    void showOrCloseAdMob(bool show, ADMOD_POS_INDEX position);
    void setAdmobEnableTouch(bool enable);
    bool getisAdMobShown() const { return isAdMobShown_; }

    // Bonus clock, day rollover, the achievements the record already satisfies and the stored
    // music setting, once at launch.
    void gameStatisticsSettingWhenStart();

    // The highest unlocked casino (1 to 7); keeps the last value when none is unlocked.
    int getMapUnlockStep();
    int64_t getlastInterAdTime() const { return lastInterAdTime_; }

    // Purchase flag and pending gifts, read and cleared by the menus and the table.
    int getisChipsUpdated() const { return isChipsUpdated_; }
    void setisChipsUpdated(int updated) { isChipsUpdated_ = updated; }
    int getgoodsItemNumber() const { return goodsItemNumber_; }
    void setgoodsItemNumber(int count) { goodsItemNumber_ = count; }

    // Sorts an array of number strings in place by value (stable bubble sort); returns it.
    static eng::Array* sortByAscend(eng::Array* array);

private:
    Config* config_ = nullptr;
    Sound* sound_ = nullptr;
    GameState* gameState_ = nullptr;
    GameStatistics* statistics_ = nullptr;
    GameResult* result_ = nullptr;
    GameResultHistory* resultHistory_ = nullptr;
    GameAchievement* achievement_ = nullptr;
    int isChipsUpdated_ = 0;
    int goodsItemNumber_ = 0;
    bool isAdMobShown_ = true;
    bool savedAdMobShown_ = true;
    ADMOD_POS_INDEX savedAdMobPos_ = ADMOD_POS_5;
    int64_t lastInterAdTime_ = 0;
    int mapUnlockStep_ = 1;
};
