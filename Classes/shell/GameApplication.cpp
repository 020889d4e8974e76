#include "GameApplication.h"

#include <optional>

#include "ApplicationTableServices.h"
#include "BJKGamePlayScene.h"
#include "BuildSettings.h"
#include "GameAchievement.h"
#include "GameDataMananger.h"
#include "GameHost.h"
#include "GameState.h"
#include "MenuMusicOff.h"
#include "NetStates.h"
#include "SaveFailureNotice.h"
#include "SceneFlow.h"
#include "TextUtils.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

namespace {
const char* const kSettingsKey = "Game_Settings";
const char* const kStatisticsKey = "Game_Statistics";

// Whether coming back to the foreground may start the menu music again: not while the table,
// the broke layer or a training pop-up is among the running scene's direct children.
bool menuMusicMayRestart() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return true;
    for (eng::Node* child : scene->getChildren()) {
        if (dynamic_cast<BJKGamePlayScene*>(child) || dynamic_cast<MenuMusicOff*>(child))
            return false;
    }
    return true;
}

}  // namespace

GameApplication::GameApplication(const GamePlatform& platform) : platform_(platform) {
    if (!platform_.records && !platform_.dataDirectory.empty()) {
        dataFiles_ = std::make_unique<DataFileRecordStore>(
            platform_.dataDirectory,
            platform_.password.empty() ? BJ_PACKAGE_ID : platform_.password,
            platform_.versionName.empty() ? BJ_VERSION_NAME : platform_.versionName);
        platform_.records = dataFiles_.get();
    }
    if (platform_.records) GameStatistics::setRecordStore(platform_.records);
    if (!platform_.assetDirectory.empty())
        eng::FileUtils::getInstance()->setSearchPaths({platform_.assetDirectory});
    if (eng::PreferenceBackend* own = hostPreferences()) {
        eng::PreferenceStore::getInstance()->setBackend(own);
    } else if (!platform_.preferenceDirectory.empty()) {
        eng::PreferenceStore::getInstance()->setDirectory(platform_.preferenceDirectory);
    }
    if (platform_.seed) Config::setRandomSeed(*platform_.seed);
    if (platform_.audio) eng::AudioEngine::setShared(platform_.audio);
    if (platform_.clock) eng::Clock::setShared(platform_.clock);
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
    netStates_ = NetStates::create();
    netStates_->retain();
    isMusicOn = true;
    isAdMobShown_ = true;
    isShowAdMobPos = ADMOD_POS_5;
    setAPPID(eng::String::create(BJ_PACKAGE_ID));
    tableServices_ = std::make_unique<ApplicationTableServices>(*this);
    TableServices::install(tableServices_.get());
}

GameApplication::~GameApplication() {
    if (saveFailureNotice_) saveFailureNotice_->release();
    // The screens leave while the singletons they reach through the application still exist.
    eng::Director::reset();
    setplayHintStr(nullptr);
    setAPPID(nullptr);
    if (recommendLayer_) {
        recommendLayer_->removeFromParent();
        recommendLayer_->release();
    }
    netStates_->release();
    achievement_->release();
    resultHistory_->release();
    result_->release();
    statistics_->release();
    gameState_->release();
    sound_->release();
    config_->release();
    // The application's end: every save made durable before the process goes.
    GameStatistics::flushRecordWrites();
    eng::PreferenceStore::getInstance()->flush();
    if (platform_.records) GameStatistics::setRecordStore(nullptr);
    eng::PreferenceStore* preferences = eng::PreferenceStore::getInstance();
    if (hostPreferences() && preferences->getBackend() == hostPreferences())
        preferences->setBackend(nullptr);
    if (platform_.audio) eng::AudioEngine::setShared(nullptr);
    if (platform_.clock) eng::Clock::setShared(nullptr);
    TableServices::install(nullptr);
}

eng::PreferenceBackend* GameApplication::hostPreferences() const {
    return platform_.host ? platform_.host->preferences() : nullptr;
}

GameApplication* GameApplication::getInstance() {
    return dynamic_cast<GameApplication*>(eng::Application::getInstance());
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(eng::Size(800, 480));
    director->setAnimationInterval(1.0 / 60.0);
    // The pack's PVR pictures carry premultiplied alpha, whether or not their header says so.
    eng::Texture2D::setPVRImagesHavePremultipliedAlpha(true);
    createRecommendLayer();
    saveFailureNotice_ = SaveFailureNotice::create();
    saveFailureNotice_->retain();
    saveFailureNotice_->start();
    if (eng::String* record = GameStatistics::loadCurrentGameStatistics(kStatisticsKey)) {
        statistics_->loadString(record);
    }
    if (eng::String* splits =
            GameStatistics::loadCurrentGameStatistics(GameStatistics::kSplitTimesKey)) {
        statistics_->loadSplitTimes(splits);
    }
    gameStatisticsSettingWhenStart();
    if (isMusicOn) playBackgroundSound();
    // A clock that cannot be read (0) leaves the last advert time as it was.
    if (int64_t now = eng::Clock::shared()->now().seconds; now > 0) {
        lastInterAdTime_ = now;
    }
    checkShowedAdmobToday();
    mapUnlockStep_ = 1;
    sceneFlow::showSplash();
    requestLoginTrackInfo();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    GameStatistics::saveCurrentGameStatistics(kSettingsKey, isMusicOn ? "On" : "Off");
    savedAdMobShown_ = isAdMobShown_;
    savedAdMobPos_ = isShowAdMobPos;
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene()) {
        // The hand in progress survives the app being ended while in the background.
        if (BJKGamePlayScene* table = BJKGamePlayScene::runningTable()) table->saveRestorePoint();
        if (isAdMobShown_) showOrCloseAdMob(false, ADMOD_POS_0);
    }
    eng::AudioEngine::shared()->pauseBackgroundMusic();
    stopBackgroundSound();
    director->pause();
    // A process in the background may be ended without a word: its saves go to disk now.
    GameStatistics::flushRecordWrites();
    eng::PreferenceStore::getInstance()->flush();
}

void GameApplication::applicationWillEnterForeground() {
    const bool mayRestart = menuMusicMayRestart();
    eng::Director::getInstance()->resume();
    eng::AudioEngine::shared()->resumeBackgroundMusic();
    if (isMusicOn && mayRestart) playBackgroundSound();
    showOrCloseAdMob(savedAdMobShown_, savedAdMobPos_);
    if (savedAdMobShown_) setAdmobEnableTouch(true);
    checkShowedAdmobToday();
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

namespace {

std::string textOr(const std::optional<std::string>& text, const char* fallback) {
    return text ? *text : std::string(fallback);
}

}  // namespace

void GameApplication::showPlatformInterAd() {
    if (platform_.host) platform_.host->showInterAdView();
}

void GameApplication::openURL(const std::string& url) {
    if (platform_.host) platform_.host->setRecommend(url);
}

eng::String* GameApplication::getAppVersion() {
    std::optional<std::string> version;
    if (platform_.host) version = platform_.host->getVersionName();
    return eng::String::create(version.value_or(""));
}

void GameApplication::getGoodsItemNumber() {
    if (platform_.host) platform_.host->getGoodsItemNumber();
}

void GameApplication::startCoinCar() {
    if (platform_.host) platform_.host->startCoinCarAct();
}

void GameApplication::openRateUS() {
    if (platform_.host) platform_.host->rate();
}

void GameApplication::openMoreGame() {
    if (platform_.host) platform_.host->moreGame();
}

void GameApplication::buyChips() {
    if (platform_.host) platform_.host->buyChips();
}

std::string GameApplication::getPackageID() {
    GameHost* host = platform_.host;
    return textOr(host ? host->getPackageId() : std::nullopt, "packageIDNULL") + "_android";
}

std::string GameApplication::getOSVersion() {
    GameHost* host = platform_.host;
    return textOr(host ? host->getOSVersion() : std::nullopt, "osversionNULL");
}

std::string GameApplication::getUUID() {
    GameHost* host = platform_.host;
    return url_encode(textOr(host ? host->getDeviceId() : std::nullopt, "DeviceIDNULL"));
}

std::string GameApplication::getCountry() {
    GameHost* host = platform_.host;
    return url_encode(textOr(host ? host->getCountry() : std::nullopt, "DeviceIDNULL"));
}

std::string GameApplication::getLanguage() {
    GameHost* host = platform_.host;
    return url_encode(textOr(host ? host->getLanguage() : std::nullopt, "languagenull"));
}

std::string GameApplication::getBrand() {
    GameHost* host = platform_.host;
    return url_encode(textOr(host ? host->getBrand() : std::nullopt, "brandNULL"));
}

std::string GameApplication::url_encode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

void GameApplication::showInterAD() {
    showPlatformInterAd();
    pauseDeviceSound();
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
