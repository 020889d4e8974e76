#include "BJKMainScene.h"

#include <map>

#include "ButtonClick.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

const char* const kScreen = "home menu";
const float kRefreshInterval = 0.5f;
const float kSparkleFrameTime = 0.1f;
const int kQuitLayerZOrder = 100;

GameApplication* app() {
    return GameApplication::getInstance();
}

void setEnabled(const eng::RefPtr<eng::MenuItem>& item, bool enable) {
    if (item) item->setEnabled(enable);
}

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

const shell::LayoutMembers<BJKMainScene> BJKMainScene::kLayoutMembers(
    kScreen, {{"chipsLabel", &BJKMainScene::chipsLabel},
              {"chipsFlashSprite", &BJKMainScene::chipsFlashSprite},
              {"playItem", &BJKMainScene::playItem},
              {"statisticsItem", &BJKMainScene::statisticsItem},
              {"trainingItem", &BJKMainScene::trainingItem},
              {"getChipsItem", &BJKMainScene::getChipsItem},
              {"helpItem", &BJKMainScene::helpItem},
              {"moreGamesItem", &BJKMainScene::moreGamesItem},
              {"rateItem", &BJKMainScene::rateItem},
              {"musicItem", &BJKMainScene::musicItem},
              {"shoppingItem", &BJKMainScene::shoppingItem},
              {"numberGiftsLabel", &BJKMainScene::numberGiftsLabel},
              {"numberGiftsSprite", &BJKMainScene::numberGiftsSprite}});

std::function<void(eng::Ref*)> BJKMainScene::resolveMenuSelector(const std::string& name) {
    static const std::map<std::string, void (BJKMainScene::*)(eng::Ref*)> presses = {
        {"playPress", &BJKMainScene::playPress},
        {"statisticsPress", &BJKMainScene::statisticsPress},
        {"trainingPress", &BJKMainScene::trainingPress},
        {"getChipsPress", &BJKMainScene::getChipsPress},
        {"helpPress", &BJKMainScene::helpPress},
        {"moreGamesPress", &BJKMainScene::moreGamesPress},
        {"ratePress", &BJKMainScene::ratePress},
        {"musicPress", &BJKMainScene::musicPress},
        {"shoppingPress", &BJKMainScene::shoppingPress}};
    return shell::pressFor(this, presses, name);
}

void BJKMainScene::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    GameApplication* application = app();
    application->showOrCloseAdMob(false, ADMOD_POS_0);
    showMusicLook(application->getisMusicOn());
    if (application->getisMusicOn()) application->playBackgroundSound();
    getChipsShine();
    awardChips();
    showChips();
    setKeypadEnabled(true);
    application->getConfig()->setCurrentLayer(LAYER_HOME_MENU);
    application->getGoodsItemNumber();
    showNode(shoppingItem.get(), true);
    showNode(numberGiftsSprite.get(), false);
    showNode(numberGiftsLabel.get(), false);
}

void BJKMainScene::onEnter() {
    eng::Layer::onEnter();
    isBusy = false;
    app()->setRecommendLayerDisplay(true, this);
    schedule(
        "refresh", [this](float dt) { refresh(dt); }, kRefreshInterval);
}

void BJKMainScene::onExit() {
    setEnabled(getChipsItem, true);
    app()->setRecommendLayerDisplay(false, this);
    unschedule("refresh");
    eng::Layer::onExit();
}

void BJKMainScene::showChips() {
    if (chipsLabel) chipsLabel->setString(std::to_string(app()->getGameStatistics()->getCash()));
}

void BJKMainScene::showMusicLook(bool musicOn) {
    if (!musicItem) return;
    // The pressed look stands for music off.
    if (musicOn) {
        musicItem->unselected();
    } else {
        musicItem->selected();
    }
}

void BJKMainScene::refresh(float) {
    GameApplication* application = app();
    if (application->getisChipsUpdated() > 0) {
        application->setisChipsUpdated(0);
        showChips();
    }
    const int gifts = application->getgoodsItemNumber();
    if (gifts < 1) {
        showNode(numberGiftsSprite.get(), false);
        showNode(numberGiftsLabel.get(), false);
        return;
    }
    isGiftsShown = true;
    showNode(numberGiftsSprite.get(), true);
    showNode(numberGiftsLabel.get(), true);
    if (numberGiftsLabel) numberGiftsLabel->setString(std::to_string(gifts));
}

void BJKMainScene::getChipsShine() {
    if (!chipsFlashSprite) return;
    eng::Animation* animation = eng::Animation::create();
    for (const char* key : {"homepage_flash_getchips1_normal", "homepage_flash_getchips2_normal"}) {
        const std::string name = shell::imageName(key);
        eng::SpriteFrame* frame =
            name.empty() ? nullptr : eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
        if (frame) animation->addSpriteFrame(frame);
    }
    if (animation->getFrames().empty()) return;
    animation->setDelayPerUnit(kSparkleFrameTime);
    animation->setRestoreOriginalFrame(true);
    chipsFlashSprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::Animate::create(animation),
                              eng::ReverseTime::create(eng::Animate::create(animation)))));
}

void BJKMainScene::setBtnTouchEnble(bool enable) {
    for (const auto* item : {&moreGamesItem, &rateItem, &helpItem, &trainingItem, &playItem,
                             &musicItem, &statisticsItem, &getChipsItem}) {
        setEnabled(*item, enable);
    }
}

void BJKMainScene::keyBackClicked() {
    if (app()->getConfig()->getCurrentLayer() != LAYER_HOME_MENU) return;
    QuitLayer* quit = QuitLayer::create();
    if (!quit) return;
    quit->setDelegate(this);
    setBtnTouchEnble(false);
    addChild(quit, kQuitLayerZOrder);
}

void BJKMainScene::quitLayerDidDissmiss(QuitLayer*) {
    app()->setRecommendLayerDisplay(true, this);
    app()->showOrCloseAdMob(false, ADMOD_POS_0);
    app()->getConfig()->setCurrentLayer(LAYER_HOME_MENU);
    setBtnTouchEnble(true);
}

void BJKMainScene::playPress(eng::Ref*) {
    shell::playClick();
    app()->getConfig()->setCurPlayMode(GAME_MODE_NORMAL);
    sceneFlow::showMap();
}

void BJKMainScene::statisticsPress(eng::Ref*) {
    shell::playClick();
    sceneFlow::showStatisticsHub();
}

void BJKMainScene::trainingPress(eng::Ref*) {
    if (isBusy) return;
    shell::playClick();
    isBusy = true;
    sceneFlow::showTable(GAME_MODE_TRAINING);
}

void BJKMainScene::getChipsPress(eng::Ref*) {
    if (app()->getisMusicOn()) {
        shell::playClick();
        app()->stopBackgroundSound();
    }
    app()->buyChips();
}

void BJKMainScene::helpPress(eng::Ref*) {
    shell::playClick();
    sceneFlow::showHelp();
}

void BJKMainScene::moreGamesPress(eng::Ref*) {
    shell::playClick();
    app()->openMoreGame();
}

void BJKMainScene::ratePress(eng::Ref*) {
    shell::playClick();
    app()->openRateUS();
}

void BJKMainScene::shoppingPress(eng::Ref*) {
    shell::playClick();
    app()->startCoinCar();
}

void BJKMainScene::musicPress(eng::Ref*) {
    GameApplication* application = app();
    if (application->getisMusicOn()) {
        application->setisMusicOn(false);
        showMusicLook(false);
        application->pauseBackgroundSound();
        return;
    }
    // The click plays although the switch was off a moment ago.
    application->getSound()->playButtonClickSound();
    application->setisMusicOn(true);
    showMusicLook(true);
    application->playBackgroundSound();
}
