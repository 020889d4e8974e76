#include "BJKRichestScene.h"

#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenLeave.h"
#include "ScreenSupport.h"

namespace {

const char* const kScreen = "richest";

}  // namespace

bool BJKRichestScene::assignMember(const std::string& name, eng::Node* node) {
    if (name == "richestChipsLabel")
        return shell::bindMember(kScreen, name, node, richestChipsLabel);
    return name == "statisticsItem" && shell::bindMember(kScreen, name, node, statisticsItem);
}

std::function<void(eng::Ref*)> BJKRichestScene::resolveMenuSelector(const std::string& name) {
    if (name == "statisticsPress") return [this](eng::Ref* s) { statisticsPress(s); };
    return nullptr;
}

void BJKRichestScene::onNodeLoaded() {
    shell::logMissingMembers(kScreen, {{"richestChipsLabel", richestChipsLabel.get()},
                                       {"statisticsItem", statisticsItem.get()}});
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

void BJKRichestScene::keyBackClicked() {
    statisticsPress(nullptr);
}
