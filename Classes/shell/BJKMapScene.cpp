#include "BJKMapScene.h"

#include <map>

#include "ButtonClick.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

const char* const kScreen = "map";
const char* const kMapAtlas = "mapItem.plist";
const unsigned kAnimationRepeats = 10000;
const float kPotMoveTime = 0.3f;
const float kPlateBrightenTime = 0.7f;
const uint8_t kPlateDimOpacity = 170;

// Per casino 1 to 7: the layout's name, the key word of its resources, and the time its name
// plate takes to dim.
struct Casino {
    const char* id;
    const char* word;
    float dimTime;
};
const Casino kCasinos[BJKMapScene::kCasinoCount] = {{"mirage", "themirage", 0.4f},
                                                    {"caesarsPalace", "caesarspalace", 0.5f},
                                                    {"treasureIsland", "treasureisland", 0.4f},
                                                    {"hardRock", "hardrock", 0.7f},
                                                    {"mandalayBay", "mandalay", 0.6f},
                                                    {"palms", "thepalms", 0.3f},
                                                    {"bellagio", "bellagio", 0.7f}};

bool isCasino(int casino) {
    return casino >= 1 && casino <= BJKMapScene::kCasinoCount;
}

GameApplication* app() {
    return GameApplication::getInstance();
}

std::string potPositionKey(int casino) {
    return std::string("map_") + kCasinos[isCasino(casino) ? casino - 1 : 0].word + "_pot";
}

eng::SpriteFrame* frameByKey(const std::string& key) {
    const std::string name = shell::imageName(key);
    return name.empty() ? nullptr : eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

}  // namespace

const shell::LayoutMembers<BJKMapScene> BJKMapScene::kLayoutMembers(kScreen, [] {
    std::vector<shell::LayoutMembers<BJKMapScene>::Member> list;
    for (int n = 1; n <= kCasinoCount; ++n) {
        const std::string id = kCasinos[n - 1].id;
        list.emplace_back(id + "Item", &BJKMapScene::casinoItems, n - 1);
        list.emplace_back(id + "WordItem", &BJKMapScene::wordItems, n - 1);
        if (n < kCasinoCount) {
            list.emplace_back("road" + std::to_string(n) + "Sprite", &BJKMapScene::roadSprites,
                              n - 1);
        }
    }
    list.insert(list.end(), {{"potSprite", &BJKMapScene::potSprite},
                             {"backItem", &BJKMapScene::backItem},
                             {"lockLayer", &BJKMapScene::lockLayer},
                             {"lockBgSprite", &BJKMapScene::lockBgSprite},
                             {"lockLevelBgSprite", &BJKMapScene::lockLevelBgSprite},
                             {"lockLevelwordLabel", &BJKMapScene::lockLevelwordLabel},
                             {"unLockChipsLabel", &BJKMapScene::unLockChipsLabel},
                             {"minBetLabel", &BJKMapScene::minBetLabel},
                             {"lockLayerOKItem", &BJKMapScene::lockLayerOKItem}});
    return list;
}());

std::function<void(eng::Ref*)> BJKMapScene::resolveMenuSelector(const std::string& name) {
    static const std::map<std::string, void (BJKMapScene::*)(eng::Ref*)> presses = {
        {"miragePress", &BJKMapScene::miragePress},
        {"caesarsPalacePress", &BJKMapScene::caesarsPalacePress},
        {"treasureIslandPress", &BJKMapScene::treasureIslandPress},
        {"hardRockPress", &BJKMapScene::hardRockPress},
        {"mandalayBayPress", &BJKMapScene::mandalayBayPress},
        {"palmsPress", &BJKMapScene::palmsPress},
        {"bellagioPress", &BJKMapScene::bellagioPress},
        {"backPress", &BJKMapScene::backPress},
        {"potSpritePress", &BJKMapScene::potSpritePress},
        {"lockLayerOKPress", &BJKMapScene::lockLayerOKPress}};
    return shell::pressFor(this, presses, name);
}

void BJKMapScene::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    if (app()->getisMusicOn()) app()->playBackgroundSound();
    if (lockLayer) lockLayer->setVisible(false);
    wordAndPotAnimation();
    setKeypadEnabled(true);
    app()->getConfig()->setCurrentLayer(LAYER_MAP);
}

void BJKMapScene::onEnter() {
    eng::Layer::onEnter();
    app()->setRecommendLayerDisplay(true, this);
    app()->showOrCloseAdMob(true, ADMOD_POS_5);
    app()->setAdmobEnableTouch(true);
}

void BJKMapScene::onExit() {
    app()->setRecommendLayerDisplay(false, this);
    eng::Layer::onExit();
}

void BJKMapScene::wordAndPotAnimation() {
    GameStatistics* statistics = app()->getGameStatistics();
    const std::string dot = shell::imageName("map_point_dot_normal");
    for (int n = 1; n <= kCasinoCount; ++n) {
        if (!statistics->isDeskUnlocked(n)) continue;
        if (eng::MenuItemImage* marker = casinoItems[n - 1].get(); marker && !dot.empty()) {
            marker->setNormalSpriteFrame(dot);
            marker->setSelectedSpriteFrame(dot);
        }
        if (n >= 2) {
            shell::showFrame(roadSprites[n - 2].get(),
                             "map_roda" + std::to_string(n - 1) + "_solid_normal");
        }
        eng::MenuItemImage* plate = wordItems[n - 1].get();
        if (!plate) continue;
        const std::string open =
            shell::imageName(std::string("map_word_") + kCasinos[n - 1].word + "_selected");
        if (!open.empty()) plate->setNormalSpriteFrame(open);
        plate->runAction(eng::Repeat::create(
            eng::Sequence::create(eng::FadeTo::create(kCasinos[n - 1].dimTime, kPlateDimOpacity),
                                  eng::FadeTo::create(kPlateBrightenTime, 255)),
            kAnimationRepeats));
    }
    if (!potSprite) return;
    const eng::Point pot = shell::itemPosition(potPositionKey(statistics->getCurSelectedDesk()));
    const eng::Point raised(pot.x, pot.y + app()->getConfig()->getMapPotMoveOffset());
    potSprite->setPosition(pot);
    potSprite->runAction(
        eng::Repeat::create(eng::Sequence::create(eng::MoveTo::create(kPotMoveTime, pot),
                                                  eng::MoveTo::create(kPotMoveTime, raised)),
                            kAnimationRepeats));
}

void BJKMapScene::setMenuIsEnable(bool enable) {
    for (int n = 0; n < kCasinoCount; ++n) {
        if (wordItems[n]) wordItems[n]->setEnabled(enable);
        if (casinoItems[n]) casinoItems[n]->setEnabled(enable);
    }
    if (backItem) backItem->setEnabled(enable);
}

void BJKMapScene::casinoPress(int casino) {
    if (isBusy) return;
    shell::playClick();
    isBusy = true;
    if (casino == 1 || app()->getGameStatistics()->isDeskUnlocked(casino)) {
        app()->getGameStatistics()->setCurSelectedDesk(static_cast<MAP_LEVEL_INDEX>(casino));
        sitDown();
    } else {
        addLockLayer(casino);
    }
}

void BJKMapScene::sitDown() {
    sceneFlow::showTable(GAME_MODE_NORMAL);
}

void BJKMapScene::miragePress(eng::Ref*) {
    casinoPress(1);
}

void BJKMapScene::caesarsPalacePress(eng::Ref*) {
    casinoPress(2);
}

void BJKMapScene::treasureIslandPress(eng::Ref*) {
    casinoPress(3);
}

void BJKMapScene::hardRockPress(eng::Ref*) {
    casinoPress(4);
}

void BJKMapScene::mandalayBayPress(eng::Ref*) {
    casinoPress(5);
}

void BJKMapScene::palmsPress(eng::Ref*) {
    casinoPress(6);
}

void BJKMapScene::bellagioPress(eng::Ref*) {
    casinoPress(7);
}

void BJKMapScene::potSpritePress(eng::Ref*) {
    if (isBusy) return;
    shell::playClick();
    isBusy = true;
    sitDown();
}

void BJKMapScene::backPress(eng::Ref*) {
    shell::playClick();
    sceneFlow::showHomeMenu();
}

void BJKMapScene::addLockLayer(int casino) {
    if (casino < 2 || casino > kCasinoCount) {
        eng::log("%s: casino %d has no lock panel", kScreen, casino);
        return;
    }
    Config* config = app()->getConfig();
    setMenuIsEnable(false);
    config->setCurrentLayer(LAYER_MAP_LOCK_PANEL);
    app()->showOrCloseAdMob(false, ADMOD_POS_0);
    app()->setAdmobEnableTouch(false);
    if (unLockChipsLabel)
        unLockChipsLabel->setString(std::to_string(config->getUnlockChipsCount(casino)));
    if (lockLevelwordLabel) lockLevelwordLabel->setString(config->getDeskName(casino));
    if (minBetLabel) minBetLabel->setString("$" + std::to_string(config->getMinBet(casino)));
    eng::SpriteFrame* background = frameByKey("map_box_bg_1_normal");
    if (!background) {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMapAtlas);
        background = frameByKey("map_box_bg_1_normal");
    }
    if (lockBgSprite && background) lockBgSprite->setSpriteFrame(background);
    eng::SpriteFrame* desk = frameByKey("map_box_desk" + std::to_string(casino - 1) + "_normal");
    if (lockLevelBgSprite && desk) lockLevelBgSprite->setSpriteFrame(desk);
    if (lockLayer) lockLayer->setVisible(true);
}

void BJKMapScene::closeLockLayer() {
    setMenuIsEnable(true);
    if (lockLayer) lockLayer->setVisible(false);
    isBusy = false;
    app()->getConfig()->setCurrentLayer(LAYER_MAP);
}

void BJKMapScene::lockLayerOKPress(eng::Ref*) {
    shell::playClick();
    app()->showOrCloseAdMob(true, ADMOD_POS_5);
    app()->setAdmobEnableTouch(true);
    closeLockLayer();
}

void BJKMapScene::keyBackClicked() {
    switch (app()->getConfig()->getCurrentLayer()) {
        case LAYER_MAP:
            sceneFlow::showHomeMenu();
            break;
        case LAYER_MAP_LOCK_PANEL:
            closeLockLayer();
            break;
        default:
            break;
    }
}

eng::MenuItemImage* BJKMapScene::getCasinoItem(int casino) const {
    return isCasino(casino) ? casinoItems[casino - 1].get() : nullptr;
}

eng::MenuItemImage* BJKMapScene::getCasinoWordItem(int casino) const {
    return isCasino(casino) ? wordItems[casino - 1].get() : nullptr;
}

eng::Sprite* BJKMapScene::getRoadSprite(int road) const {
    return road >= 1 && road < kCasinoCount ? roadSprites[road - 1].get() : nullptr;
}
