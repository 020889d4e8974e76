#pragma once
// The one application object: owns the process-wide singletons, keeps the music switch and
// the few settings outside the records, runs the records' part of launch and of going to the
// background, and is the game's way to its platform (records, audio, clock, HTTP, host),
// which the host that creates it hands in.
#include <cstdint>
#include <string>

#include "Config.h"
#include "GameEnums.h"
#include "GamePlatform.h"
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
    // Installs the platform's record store, audio engine and clock for the life of the
    // application (the engine's defaults come back when it ends); a part left null keeps
    // whatever is installed.
    explicit GameApplication(const GamePlatform& platform);
    ~GameApplication() override;

    // The engine's shared application as the game's (null when there is none).
    static GameApplication* getInstance();

    // Launch: sets the 800 x 480 design size and the 60 Hz frame interval, loads
    // "Game_Statistics", applies the start-up settings, starts the menu music when it is on,
    // stamps the launch time and puts the splash on the screen. Always succeeds.
    bool applicationDidFinishLaunching() override;
    // Going to the background: stores the music setting as "Game_Settings", takes the table's
    // restore point when the table is showing, keeps the banner state for the return, stops
    // the music and pauses the director.
    void applicationDidEnterBackground() override;
    // Coming back: resumes the director and the music channel, restarts the menu music when
    // it is on and neither the table nor a screen marked MenuMusicOff is showing, and restores
    // the banner state kept at the background.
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

    // Host requests. A request the host cannot serve is dropped; a device fact it cannot give
    // falls back to a fixed text.
    void showPlatformInterAd();
    void openURL(const std::string& url);
    // The host's version name; empty when it has none.
    eng::String* getAppVersion();
    void getGoodsItemNumber();
    void startCoinCar();
    void openRateUS();
    void openMoreGame();
    void buyChips();
    // The package identifier with "_android" appended.
    std::string getPackageID();
    std::string getOSVersion();
    // The device id, country, language and brand, percent-encoded.
    std::string getUUID();
    std::string getCountry();
    std::string getLanguage();
    std::string getBrand();
    // Percent-encoding with the unreserved set "A-Z a-z 0-9 - . _ ~"; every other byte
    // becomes "%" and two upper-case hexadecimal digits.
    static std::string url_encode(const std::string& text);

    // An interstitial advert: asked of the host, then the device sound is paused.
    void showInterAD();
    // No effect on this platform.
    void pauseDeviceSound() {}
    void resumeDeviceSound() {}
    void showAlertView() {}

    GameHost* getHost() const { return platform_.host; }
    eng::HttpClient* getHttpClient() const { return platform_.http; }

    // Banner adverts are not displayed on this platform: the request is only recorded.
    void showOrCloseAdMob(bool show, ADMOD_POS_INDEX position);
    void setAdmobEnableTouch(bool enable);
    bool getisAdMobShown() const { return isAdMobShown_; }

    // Bonus clock, day rollover, the achievements the record already satisfies and the stored
    // music setting, once at launch.
    void gameStatisticsSettingWhenStart();

    // The highest unlocked casino (1 to 7); keeps the last value when none is unlocked.
    int getMapUnlockStep();
    int getlastInterAdTime() const { return lastInterAdTime_; }

    // Purchase flag and pending gifts, read and cleared by the menus and the table.
    int getisChipsUpdated() const { return isChipsUpdated_; }
    void setisChipsUpdated(int updated) { isChipsUpdated_ = updated; }
    int getgoodsItemNumber() const { return goodsItemNumber_; }
    void setgoodsItemNumber(int count) { goodsItemNumber_ = count; }

    // Sorts an array of number strings in place by value (stable bubble sort); returns it.
    static eng::Array* sortByAscend(eng::Array* array);

    // --- Chip purchases, reported by the host on the main thread.
    // A completed purchase: credits the chips (a negative count as none) as chips waiting for
    // the table and as cash, raises the best cash, opens the casinos the cash reaches, then
    // saves the statistics record, tells the screens (isChipsUpdated) and reports "Pay".
    void nativePaySuccess(int chips, const std::string& orderId, const std::string& goodsId);
    // The pending gift count, shown as a badge by the home menu and the broke layer.
    void nativeWapGoodsItemNumber(int count);
    // When the home menu's free-chips reminder last passed its checks (seconds since the epoch).
    int64_t getlastBonusAlertTime() const { return lastBonusAlertTime_; }
    void setlastBonusAlertTime(int64_t seconds) { lastBonusAlertTime_ = seconds; }

private:
    GamePlatform platform_;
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
    int lastInterAdTime_ = 0;
    int mapUnlockStep_ = 1;
    int64_t lastBonusAlertTime_ = 0;
};
