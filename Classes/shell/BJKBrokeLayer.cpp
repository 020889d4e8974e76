#include "BJKBrokeLayer.h"

#include <cstdio>
#include <map>

#include "BJKGamePlayScene.h"
#include "BonusClock.h"
#include "BuildSettings.h"
#include "ButtonClick.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace {

const char* const kScreen = "broke layer";
// The text the countdown label starts from before the first refresh.
const char* const kInitialCountdown = "100 FREE CHIPS IN 59:46";
// Chips the broke layer adds when the hour is up, before the table grants its bonus.
const int kCountdownChips = 100;

GameApplication* app() {
    return GameApplication::getInstance();
}

eng::Sprite* spriteOf(const std::string& key) {
    const std::string name = shell::imageName(key);
    if (name.empty()) {
        eng::log("%s: no picture for %s", kScreen, key.c_str());
        return eng::Sprite::create();
    }
    return eng::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

const shell::LayoutMembers<BJKBrokeLayer> BJKBrokeLayer::kLayoutMembers(
    kScreen, {{"timeLabel", &BJKBrokeLayer::timeLabel},
              {"buyChipsItem", &BJKBrokeLayer::buyChipsItem},
              {"moreGameItem", &BJKBrokeLayer::moreGameItem},
              {"trainingItem", &BJKBrokeLayer::trainingItem},
              {"backItem", &BJKBrokeLayer::backItem}});

std::function<void(eng::Ref*)> BJKBrokeLayer::resolveMenuSelector(const std::string& name) {
    static const std::map<std::string, void (BJKBrokeLayer::*)(eng::Ref*)> presses = {
        {"buyChipsPress", &BJKBrokeLayer::buyChipsPress},
        {"moreGamePress", &BJKBrokeLayer::moreGamePress},
        {"trainingPress", &BJKBrokeLayer::trainingPress},
        {"backPress", &BJKBrokeLayer::backPress}};
    return shell::pressFor(this, presses, name);
}

void BJKBrokeLayer::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    setTouchEnabled(false);
    app()->showOrCloseAdMob(false, ADMOD_POS_5);
    // The label shows the time left at once; the hour running out is acted on by the first
    // frame, once this layer is the screen, so that loading it never changes the scene.
    if (timeLabel) {
        timeLabel->setString(kInitialCountdown);
        timeLabel->setString(countdownText(comingChips(), remainingSeconds()));
    }
    buildShoppingCart();
    app()->getGoodsItemNumber();
    shoppingCarItem->setVisible(true);
    giftSprite->setVisible(false);
    giftLabel->setVisible(false);
    setKeypadEnabled(true);
}

void BJKBrokeLayer::buildShoppingCart() {
    shoppingCarItem.reset(
        eng::MenuItemSprite::create(spriteOf("btn_shopping_cart"), spriteOf("btn_shopping_cart_on"),
                                    [this](eng::Ref* sender) { shoppingCarPress(sender); }));
    shoppingCarItem->setPosition(shell::itemPosition("btn_shopping_cart"));
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(eng::Point(0, 0));
    menu->addChild(shoppingCarItem.get());
    addChild(menu, 1);

    giftSprite.reset(spriteOf("number_gifts"));
    giftSprite->setPosition(eng::Point(85, 85));
    shoppingCarItem->addChild(giftSprite.get(), 2);
    giftLabel.reset(eng::LabelBMFont::create("1", "Cambria18.fnt"));
    giftLabel->setColor(eng::Color3B(255, 255, 255));
    giftLabel->setPosition(eng::Point(20, 20));
    giftSprite->addChild(giftLabel.get(), 3);
}

void BJKBrokeLayer::onEnter() {
    eng::Layer::onEnter();
    schedule(
        "tick", [this](float dt) { tick(dt); }, 1.0f / 60.0f);
}

void BJKBrokeLayer::onExit() {
    unschedule("tick");
    eng::Layer::onExit();
}

void BJKBrokeLayer::tick(float) {
    GameApplication* application = app();
    if (application->getisChipsUpdated() > 0) {
        application->setisChipsUpdated(0);
        sceneFlow::showHomeMenu();
        return;
    }
    refreshGiftBadge();
    adjustTimeLabel();
}

void BJKBrokeLayer::refreshGiftBadge() {
    const int gifts = app()->getgoodsItemNumber();
    const bool shown = gifts >= 1;
    giftSprite->setVisible(shown);
    giftLabel->setVisible(shown);
    if (shown) giftLabel->setString(std::to_string(gifts));
}

int64_t BJKBrokeLayer::remainingSeconds() {
    const int64_t elapsed = bonusClock::elapsed(app()->getGameStatistics());
    return elapsed >= bonusClock::kHourSeconds ? 0 : bonusClock::kHourSeconds - elapsed;
}

bool BJKBrokeLayer::adjustTimeLabel() {
    const int64_t remaining = remainingSeconds();
    if (remaining == 0) {
        // The clock is not restarted here: the table opening grants the bonus and restarts it.
        GameStatistics* statistics = app()->getGameStatistics();
        statistics->setCash(Config::saturatingAdd(statistics->getCash(), kCountdownChips));
        if (app()->getisMusicOn()) app()->stopBackgroundSound();
        sceneFlow::showTable(GAME_MODE_NORMAL);
        return true;
    }
    if (timeLabel) timeLabel->setString(countdownText(comingChips(), remaining));
    return false;
}

int BJKBrokeLayer::comingChips() {
    // The table that opens when the hour is up grants the hourly bonus on the chips held.
    return BJKGamePlayScene::hourlyBonusGrant(bonusClock::kHourSeconds,
                                              app()->getGameStatistics()->getCash(),
                                              app()->getConfig()->getBonusAccount());
}

std::string BJKBrokeLayer::countdownText(int chips, int64_t remaining) {
    char text[48];
    std::snprintf(text, sizeof text, "%d FREE CHIPS IN %02d:%02d", chips,
                  static_cast<int>(remaining / 60), static_cast<int>(remaining % 60));
    return text;
}

std::string BJKBrokeLayer::moreGamesAddress() {
    return BJ_MORE_GAMES_URL;
}

void BJKBrokeLayer::buyChipsPress(eng::Ref*) {
    app()->buyChips();
}

void BJKBrokeLayer::moreGamePress(eng::Ref*) {
    shell::playClick();
    app()->openURL(moreGamesAddress());
}

void BJKBrokeLayer::trainingPress(eng::Ref*) {
    shell::playClick();
    sceneFlow::showTable(GAME_MODE_TRAINING);
}

void BJKBrokeLayer::backPress(eng::Ref*) {
    shell::playClick();
    sceneFlow::showHomeMenu();
}

void BJKBrokeLayer::shoppingCarPress(eng::Ref*) {
    shell::playClick();
    app()->startCoinCar();
}

void BJKBrokeLayer::keyBackClicked() {
    sceneFlow::showHomeMenu();
}
