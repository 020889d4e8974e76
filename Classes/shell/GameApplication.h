#pragma once
// The one application object: owns the process-wide singletons, keeps the music switch and
// the few settings outside the records, runs the records' part of launch and of going to the
// background, and is the game's way to its platform (records, audio, clock, HTTP, host),
// which the host that creates it hands in.
#include <cstdint>
#include <memory>
#include <string>

#include "Config.h"
#include "GameEnums.h"
#include "GamePlatform.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameStatistics.h"
#include "RecommendLayer.h"
#include "Sound.h"
#include "engine/Application.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Property.h"

class ApplicationTableServices;
class DataFileRecordStore;
class GameState;
class GameAchievement;
class NetStates;
class SaveFailureNotice;
namespace eng {
class PreferenceBackend;
}

class GameApplication : public eng::Application, public RecommendLayerDelegate {
public:
    // Installs the platform's record store (its own data files when the platform gives a data
    // directory instead),
    // audio engine and clock for the life of the application (the engine's defaults come
    // back when it ends; an audio engine or clock left null keeps whatever is installed),
    // points the engine at the platform's asset pack and preference directory and seeds the
    // random numbers.
    explicit GameApplication(const GamePlatform& platform);
    ~GameApplication() override;

    // The engine's shared application as the game's (null when there is none).
    static GameApplication* getInstance();

    // Launch: sets the 800 x 480 design size and the 60 Hz frame interval, declares the PVR
    // pictures premultiplied, loads "Game_Statistics", applies the start-up settings, starts
    // the menu music when it is on, stamps the launch time, creates the cross-promotion
    // banner, refreshes the day's interstitial budget, puts the splash on the screen and
    // reports the "Login" event. Always succeeds.
    bool applicationDidFinishLaunching() override;
    // Going to the background: stores the music setting as "Game_Settings", takes the table's
    // restore point when the table is showing, keeps the banner state for the return, stops
    // the music and pauses the director.
    void applicationDidEnterBackground() override;
    // Coming back: resumes the director and the music channel, restarts the menu music when
    // it is on and neither the table nor a screen marked MenuMusicOff is showing, restores the
    // banner state kept at the background and refreshes the day's interstitial budget.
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
    void setlastInterAdTime(int64_t seconds) { lastInterAdTime_ = seconds; }

    // Purchase flag and pending gifts, read and cleared by the menus and the table.
    int getisChipsUpdated() const { return isChipsUpdated_; }
    void setisChipsUpdated(int updated) { isChipsUpdated_ = updated; }
    int getgoodsItemNumber() const { return goodsItemNumber_; }
    void setgoodsItemNumber(int count) { goodsItemNumber_ = count; }

    // --- Usage tracking, the interstitial budget and the cross-promotion slot.

    // The connectivity holder.
    NetStates* getNetStates() const { return netStates_; }
    // The cross-promotion banner; null until the launch creates it.
    RecommendLayer* getRecommendLayer() const { return recommendLayer_; }
    // With true, `node` is the screen the banner is shown for (created if need be); with
    // false, the banner leaves whatever it was added to.
    void setRecommendLayerDisplay(bool show, eng::Node* node);

    // Sends a GET of the tracking address, "v1/" (unless the address ends in it already),
    // `event`, "?" and `query` (whose values are percent-encoded already), and logs the
    // address and, later, the answer. Nothing waits for it; a failed request is dropped.
    // Does nothing without a tracking address.
    void requestTrackInfo(const std::string& event, const std::string& query);
    // The tracking events: the launch; a completed purchase; chips the game gives (`reason`
    // "GameGives" for the hourly bonus); a hand's result, a gain (0 included) or a loss.
    // `cash` is the player's chips after the event. Every text is percent-encoded.
    void requestLoginTrackInfo();
    void requestPayTrackInfo(const std::string& orderId, const std::string& goodsId, int chips,
                             int cash);
    void requestGainCoinTrackInfo(int amount, int cash, const std::string& reason);
    void requestHandResultTrackInfo(int amount, int cash);

    // The day's interstitial budget (at launch and on every return to the foreground): 5
    // result layers per advert, or 0 once one has been shown on the stored day.
    void checkShowedAdmobToday();
    // Marks today as the day an interstitial was shown.
    void showedAdmobToday();
    int getAdsNumInPlayScene() const { return AdsNumInPlayScene_; }
    void setAdsNumInPlayScene(int budget) { AdsNumInPlayScene_ = budget; }

    // --- Chip purchases, reported by the host on the main thread.
    // A completed purchase: credits the chips (a negative count as none) as chips waiting for
    // the table and as cash, raises the best cash, opens the casinos the cash reaches, then
    // saves the statistics record, raises isChipsUpdated and sends the "Pay" event.
    void nativePaySuccess(int chips, const std::string& orderId, const std::string& goodsId);
    // When the home menu's free-chips reminder last passed its checks (seconds since the epoch).
    int64_t getlastBonusAlertTime() const { return lastBonusAlertTime_; }
    void setlastBonusAlertTime(int64_t seconds) { lastBonusAlertTime_ = seconds; }

private:
    void createRecommendLayer();
    // The host's own key/value store for the engine's preferences, if it has one.
    eng::PreferenceBackend* hostPreferences() const;
    // A tracking address and an HTTP client to send with.
    bool isTrackingOn() const;

    GamePlatform platform_;
    std::unique_ptr<DataFileRecordStore> dataFiles_;
    std::unique_ptr<ApplicationTableServices> tableServices_;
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
    NetStates* netStates_ = nullptr;
    RecommendLayer* recommendLayer_ = nullptr;
    SaveFailureNotice* saveFailureNotice_ = nullptr;
    int AdsNumInPlayScene_ = 0;
    int64_t lastBonusAlertTime_ = 0;
};
