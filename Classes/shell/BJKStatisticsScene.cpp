/*
 * Routes four buttons to four screens. Each press handler passes leaveScreen the same isBusy flag,
 * the sender and the sceneFlow function that opens its target, so the handlers differ only in that
 * last argument. Entering and leaving the screen take and give up the recommendation display.
 */
#include "BJKStatisticsScene.h"

#include <map>

#include "GameApplication.h"
#include "SceneFlow.h"
#include "ScreenLeave.h"
#include "ScreenSupport.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

const char* const kScreen = "statistics hub";

}  // namespace

const shell::LayoutMembers<BJKStatisticsScene> BJKStatisticsScene::kLayoutMembers(
    kScreen, {{"achievementsItem", &BJKStatisticsScene::achievementsItem},
              {"statsItem", &BJKStatisticsScene::statsItem},
              {"richestItem", &BJKStatisticsScene::richestItem},
              {"backItem", &BJKStatisticsScene::backItem}});

// Binds each layout name to a handler through a lambda holding a plain this pointer, so the
// function must not be called after the screen is gone. Other names give an empty function.
std::function<void(eng::Ref*)> BJKStatisticsScene::resolveMenuSelector(const std::string& name) {
    if (name == "achievementsPress") return [this](eng::Ref* s) { achievementsPress(s); };
    if (name == "statsPress") return [this](eng::Ref* s) { statsPress(s); };
    if (name == "richestPress") return [this](eng::Ref* s) { richestPress(s); };
    if (name == "backPress") return [this](eng::Ref* s) { backPress(s); };
    return nullptr;
}

void BJKStatisticsScene::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    setKeypadEnabled(true);
}

void BJKStatisticsScene::onEnter() {
    eng::Layer::onEnter();
    GameApplication* app = GameApplication::getInstance();
    app->showOrCloseAdMob(true, ADMOD_POS_4);
    app->setAdmobEnableTouch(true);
    // The parent is asked for here because the layer has been added to one by the time it enters;
    // during loading it may have none.
    app->setRecommendLayerDisplay(true, getParent());
}

void BJKStatisticsScene::onExit() {
    GameApplication::getInstance()->setRecommendLayerDisplay(
        false, eng::Director::getInstance()->getRunningScene());
    // The base class comes last, mirroring onEnter, where it comes first.
    eng::Layer::onExit();
}

void BJKStatisticsScene::achievementsPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showAchievements);
}

void BJKStatisticsScene::statsPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showGameStats);
}

void BJKStatisticsScene::richestPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showRichest);
}

void BJKStatisticsScene::backPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showHomeMenu);
}

void BJKStatisticsScene::keyBackClicked() {
    backPress(nullptr);
}
