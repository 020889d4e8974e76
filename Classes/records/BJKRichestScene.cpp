/*
 * Shows the best cash amount from the shared statistics in a single label. The text is set once,
 * when the layout has loaded, while the ad calls are made each time the layer is entered. The
 * button and the back key both lead to the statistics hub.
 */
#include "BJKRichestScene.h"

#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"

BJKRichestScene::BJKRichestScene() {
    members_.add("richestChipsLabel", richestChipsLabel);
    members_.add("statisticsItem", statisticsItem);
}

bool BJKRichestScene::assignMember(const std::string& name, eng::Node* node) {
    return members_.assign(name, node);
}

std::function<void(eng::Ref*)> BJKRichestScene::resolveMenuSelector(const std::string& name) {
    if (name == "statisticsPress") return [this](eng::Ref* s) { statisticsPress(s); };
    return nullptr;
}

void BJKRichestScene::onNodeLoaded() {
    members_.checkBound("ccb/RichestScene.ccbi");
    // The layout may have left the label out, in which case no figure is shown.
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
    screenSupport::leave(leaving_, sender, sceneFlow::showStatisticsHub);
}

// Goes through statisticsPress so that key and button share the leaving_ state.
void BJKRichestScene::keyBackClicked() {
    statisticsPress(nullptr);
}
