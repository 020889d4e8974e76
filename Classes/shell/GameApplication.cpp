#include "GameApplication.h"

#include "BJKGamePlayScene.h"
#include "BuildSettings.h"
#include "GameAchievement.h"
#include "GameState.h"
#include "TextUtils.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// The application package identifier, a build setting; also the data file's password.
#ifndef BJ_PACKAGE_ID
#define BJ_PACKAGE_ID ""
#endif

namespace {
const char* const kSettingsKey = "Game_Settings";
const char* const kStatisticsKey = "Game_Statistics";

// The table among the running scene's direct children, or null.
BJKGamePlayScene* runningTable() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* table = dynamic_cast<BJKGamePlayScene*>(child)) return table;
    }
    return nullptr;
}
}  // namespace

GameApplication::GameApplication() {
    config_ = new Config();
    sound_ = new Sound();
    gameState_ = GameState::create();
    gameState_->retain();
    statistics_ = new GameStatistics();
    result_ = GameResult::create();
    result_->retain();
    resultHistory_ = GameResultHistory::create();
    resultHistory_->retain();
    achievement_ = new GameAchievement();
    isMusicOn = true;
    isAdMobShown_ = true;
    isShowAdMobPos = ADMOD_POS_5;
    setAPPID(eng::String::create(BJ_PACKAGE_ID));
}

GameApplication::~GameApplication() {
    setplayHintStr(nullptr);
    setAPPID(nullptr);
    achievement_->release();
    resultHistory_->release();
    result_->release();
    statistics_->release();
    gameState_->release();
    sound_->release();
    config_->release();
}

GameApplication* GameApplication::getInstance() {
    return dynamic_cast<GameApplication*>(eng::Application::getInstance());
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(eng::Size(800, 480));
    director->setAnimationInterval(1.0 / 60.0);
    if (eng::String* record = GameStatistics::loadCurrentGameStatistics(kStatisticsKey)) {
        statistics_->loadString(record);
    }
    gameStatisticsSettingWhenStart();
    if (isMusicOn) playBackgroundSound();
    // A clock that cannot be read (0) leaves the last advert time as it was.
    if (int64_t now = eng::Clock::shared()->now().seconds; now > 0) {
        lastInterAdTime_ = now;
    }
    mapUnlockStep_ = 1;
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    GameStatistics::saveCurrentGameStatistics(kSettingsKey, isMusicOn ? "On" : "Off");
    savedAdMobShown_ = isAdMobShown_;
    savedAdMobPos_ = isShowAdMobPos;
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene()) {
        // The hand in progress survives the app being ended while in the background.
        if (BJKGamePlayScene* table = runningTable()) table->saveRestorePoint();
        if (isAdMobShown_) showOrCloseAdMob(false, ADMOD_POS_0);
    }
    eng::AudioEngine::shared()->pauseBackgroundMusic();
    stopBackgroundSound();
    director->pause();
}

void GameApplication::applicationWillEnterForeground() {
    // The table plays without the menu music.
    const bool mayRestart = runningTable() == nullptr;
    eng::Director::getInstance()->resume();
    eng::AudioEngine::shared()->resumeBackgroundMusic();
    if (isMusicOn && mayRestart) playBackgroundSound();
    showOrCloseAdMob(savedAdMobShown_, savedAdMobPos_);
    if (savedAdMobShown_) setAdmobEnableTouch(true);
}

void GameApplication::playBackgroundSound() {
    sound_->playSoundBackground();
}

void GameApplication::pauseBackgroundSound() {
    sound_->pauseSoundBackground();
}

void GameApplication::stopBackgroundSound() {
    sound_->stopSoundBackground();
}

void GameApplication::showOrCloseAdMob(bool /*show*/, ADMOD_POS_INDEX position) {
    isAdMobShown_ = false;
    isShowAdMobPos = position;
}

void GameApplication::setAdmobEnableTouch(bool /*enable*/) {}

void GameApplication::gameStatisticsSettingWhenStart() {
    int64_t now = eng::Clock::shared()->now().seconds;
    int64_t start = statistics_->getbonusTimeStart();
    if (start > now || start == 0) statistics_->setbonusTimeStart(now);
    statistics_->dayRollover();
    achievement_->markAchievedAtStartup(statistics_);
    eng::String* music = GameStatistics::loadCurrentGameStatistics(kSettingsKey);
    if (music && music->getString() == "On") {
        isMusicOn = true;
    } else if (music && music->getString() == "Off") {
        isMusicOn = false;
    }
}

int GameApplication::getMapUnlockStep() {
    for (int desk = 7; desk >= 1; --desk) {
        if (statistics_->isDeskUnlocked(desk)) {
            mapUnlockStep_ = desk;
            break;
        }
    }
    return mapUnlockStep_;
}

eng::Array* GameApplication::sortByAscend(eng::Array* array) {
    if (!array) return array;
    auto value = [array](std::size_t i) {
        auto* text = dynamic_cast<eng::String*>(array->objectAtIndex(i));
        return text ? textIntValue(text->getString()) : 0;
    };
    std::size_t unsorted = array->count();
    while (unsorted > 1) {
        std::size_t lastSwap = 0;
        for (std::size_t i = 1; i < unsorted; ++i) {
            if (value(i) < value(i - 1)) {
                array->exchangeObjectAtIndex(i - 1, i);
                lastSwap = i;
            }
        }
        unsorted = lastSwap;
    }
    return array;
}
