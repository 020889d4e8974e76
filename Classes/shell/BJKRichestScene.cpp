/*
 * Shows the best cash figure from the statistics as text, once, when the layout has loaded. The
 * button and the back key share one way out, which hands isBusy to leaveScreen along with the
 * screen to open next.
 */
#include "BJKRichestScene.h"

#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenLeave.h"
#include "ScreenSupport.h"

namespace {

const char* const kScreen = "richest";

}  // namespace

const shell::LayoutMembers<BJKRichestScene> BJKRichestScene::kLayoutMembers(
    kScreen, {{"richestChipsLabel", &BJKRichestScene::richestChipsLabel},
              {"statisticsItem", &BJKRichestScene::statisticsItem}});

std::function<void(eng::Ref*)> BJKRichestScene::resolveMenuSelector(const std::string& name) {
    // An unknown name yields an empty function, so the caller must test it before calling.
    if (name == "statisticsPress") return [this](eng::Ref* s) { statisticsPress(s); };
    return nullptr;
}

void BJKRichestScene::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    if (richestChipsLabel) {
        richestChipsLabel->setString(
            std::to_string(GameApplication::getInstance()->getGameStatistics()->getBestCash()));
    }
    setKeypadEnabled(true);
}

void BJKRichestScene::onEnter() {
    eng::Layer::onEnter();
    GameApplication* app = GameApplication::getInstance();
    app->showOrCloseAdMob(true, ADMOD_POS_4);
    app->setAdmobEnableTouch(true);
}

void BJKRichestScene::statisticsPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showStatisticsHub);
}

// The null sender tells this path apart from a real button press.
void BJKRichestScene::keyBackClicked() {
    statisticsPress(nullptr);
}
