/*
 * A menu screen that leads to the achievements, the game figures, the richest screen and, by its
 * back button or the back key, the home menu. Layout names are matched to members and press
 * handlers by string. Entering the layer turns the ad and the recommend layer on, and leaving it
 * turns the recommend layer off again.
 */
#include "BJKStatisticsScene.h"

#include "GameApplication.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "engine/Director.h"
#include "engine/Scene.h"

BJKStatisticsScene::BJKStatisticsScene() {
    members_.add("achievementsItem", achievementsItem);
    members_.add("statsItem", statsItem);
    members_.add("richestItem", richestItem);
    members_.add("backItem", backItem);
}

bool BJKStatisticsScene::assignMember(const std::string& name, eng::Node* node) {
    return members_.assign(name, node);
}

std::function<void(eng::Ref*)> BJKStatisticsScene::resolveMenuSelector(const std::string& name) {
    if (name == "achievementsPress") return [this](eng::Ref* s) { achievementsPress(s); };
    if (name == "statsPress") return [this](eng::Ref* s) { statsPress(s); };
    if (name == "richestPress") return [this](eng::Ref* s) { richestPress(s); };
    if (name == "backPress") return [this](eng::Ref* s) { backPress(s); };
    // An unknown name yields an empty function, so a selector renamed in the layout loses its
    // handler without a compile error.
    return nullptr;
}

void BJKStatisticsScene::onNodeLoaded() {
    members_.checkBound("ccb/StatisticsScene.ccbi");
    setKeypadEnabled(true);
}

void BJKStatisticsScene::onEnter() {
    eng::Layer::onEnter();
    GameApplication* app = GameApplication::getInstance();
    app->showOrCloseAdMob(true, ADMOD_POS_4);
    app->setAdmobEnableTouch(true);
    // Switched on with this layer's parent, so the layer must already have been added to its
    // scene. onExit makes the matching call with false.
    app->setRecommendLayerDisplay(true, getParent());
}

void BJKStatisticsScene::onExit() {
    // Runs before the base class's exit, the reverse of onEnter, where the base class goes first.
    GameApplication::getInstance()->setRecommendLayerDisplay(
        false, eng::Director::getInstance()->getRunningScene());
    eng::Layer::onExit();
}

void BJKStatisticsScene::achievementsPress(eng::Ref* sender) {
    // All four handlers pass the same leaving_ member, so whichever exit is used, the state is
    // shared with the others.
    screenSupport::leave(leaving_, sender, sceneFlow::showAchievements);
}

void BJKStatisticsScene::statsPress(eng::Ref* sender) {
    screenSupport::leave(leaving_, sender, sceneFlow::showGameStats);
}

void BJKStatisticsScene::richestPress(eng::Ref* sender) {
    screenSupport::leave(leaving_, sender, sceneFlow::showRichest);
}

void BJKStatisticsScene::backPress(eng::Ref* sender) {
    screenSupport::leave(leaving_, sender, sceneFlow::showHomeMenu);
}

void BJKStatisticsScene::keyBackClicked() {
    backPress(nullptr);
}
