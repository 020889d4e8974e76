#include "ApplicationTableServices.h"

#include "GameApplication.h"
#include "SceneFlow.h"

Config* ApplicationTableServices::config() {
    return app_.getConfig();
}
Sound* ApplicationTableServices::sound() {
    return app_.getSound();
}
GameStatistics* ApplicationTableServices::statistics() {
    return app_.getGameStatistics();
}
GameState* ApplicationTableServices::firstRunMarker() {
    return app_.getGameState();
}
GameAchievement* ApplicationTableServices::achievementsShown() {
    return app_.getGameAchievement();
}

bool ApplicationTableServices::isMusicOn() {
    return app_.getisMusicOn();
}
void ApplicationTableServices::setMusicOn(bool on) {
    app_.setisMusicOn(on);
}
void ApplicationTableServices::playMenuMusic() {
    app_.playBackgroundSound();
}

void ApplicationTableServices::setPlayHint(eng::String* word) {
    app_.setplayHintStr(word);
}
eng::String* ApplicationTableServices::playHint() {
    return app_.getplayHintStr();
}
void ApplicationTableServices::setTrainingRun(bool won, int played, int wonCount,
                                              int blackjacks) {
    app_.settrainPlayWon(won);
    app_.settrainPlayCount(played);
    app_.settrainWonCount(wonCount);
    app_.settrainBlackJacks(blackjacks);
}

int ApplicationTableServices::chipsUpdated() {
    return app_.getisChipsUpdated();
}
void ApplicationTableServices::setChipsUpdated(int updated) {
    app_.setisChipsUpdated(updated);
}

int ApplicationTableServices::advertBudget() {
    return app_.getAdsNumInPlayScene();
}
void ApplicationTableServices::setAdvertBudget(int budget) {
    app_.setAdsNumInPlayScene(budget);
}
int64_t ApplicationTableServices::lastInterAdTime() {
    return app_.getlastInterAdTime();
}
void ApplicationTableServices::setLastInterAdTime(int64_t seconds) {
    app_.setlastInterAdTime(seconds);
}
void ApplicationTableServices::showInterAd() {
    app_.showInterAD();
}
void ApplicationTableServices::markAdShownToday() {
    app_.showedAdmobToday();
}
void ApplicationTableServices::resumeDeviceSound() {
    app_.resumeDeviceSound();
}
void ApplicationTableServices::showOrCloseBanner(bool show, ADMOD_POS_INDEX position) {
    app_.showOrCloseAdMob(show, position);
}
void ApplicationTableServices::setBannerTouch(bool enable) {
    app_.setAdmobEnableTouch(enable);
}

void ApplicationTableServices::buyChips() {
    app_.buyChips();
}
void ApplicationTableServices::openURL(const std::string& url) {
    app_.openURL(url);
}

void ApplicationTableServices::trackGainCoin(int amount, int cash, const std::string& reason) {
    app_.requestGainCoinTrackInfo(amount, cash, reason);
}
void ApplicationTableServices::trackHandResult(int amount, int cash) {
    app_.requestHandResultTrackInfo(amount, cash);
}

void ApplicationTableServices::showHomeMenu() {
    sceneFlow::showHomeMenu();
}
void ApplicationTableServices::showMap() {
    sceneFlow::showMap();
}
void ApplicationTableServices::showBrokeLayer() {
    sceneFlow::showBrokeLayer();
}
void ApplicationTableServices::showTrainingSummary() {
    sceneFlow::showTrainingSummary();
}
eng::Node* ApplicationTableServices::readTrainingHint() {
    return sceneFlow::readTrainingHint();
}
