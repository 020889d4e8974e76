#include "BJKTrainingCloseLayer.h"

#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "WinRate.h"
#include "engine/SpriteFrameCache.h"

namespace {

void show(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

BJKTrainingCloseLayer::BJKTrainingCloseLayer() {
    members_.add("trainBgSprite", trainBgSprite);
    members_.add("trainWonSprite", trainWonSprite);
    members_.add("playedLabel", playedLabel);
    members_.add("wonLabel", wonLabel);
    members_.add("wonProbabilityLabel", wonProbabilityLabel);
    members_.add("blackjackLabel", blackjackLabel);
    members_.add("backItem", backItem);
    members_.add("okItem", okItem);
}

bool BJKTrainingCloseLayer::assignMember(const std::string& name, eng::Node* node) {
    return members_.assign(name, node);
}

std::function<void(eng::Ref*)> BJKTrainingCloseLayer::resolveMenuSelector(const std::string& name) {
    if (name == "okPress") return [this](eng::Ref* s) { okPress(s); };
    if (name == "backPress") return [this](eng::Ref* s) { backPress(s); };
    return nullptr;
}

void BJKTrainingCloseLayer::onNodeLoaded() {
    members_.checkBound("ccb/trainingCloseLayer.ccbi");
    GameApplication* app = GameApplication::getInstance();
    app->showOrCloseAdMob(false, ADMOD_POS_0);
    const bool won = app->gettrainPlayWon();
    if (trainBgSprite) {
        const std::string box = screenSupport::imageName(won ? "trainingpage_bg_box2_normal"
                                                             : "trainingpage_bg_box_normal");
        if (!box.empty()) trainBgSprite->setSpriteFrame(box);
    }
    if (trainWonSprite) trainWonSprite->setVisible(won);
    show(playedLabel.get(), std::to_string(app->gettrainPlayCount()));
    show(wonLabel.get(), std::to_string(app->gettrainWonCount()));
    show(wonProbabilityLabel.get(), winRateText(app->gettrainWonCount(), app->gettrainPlayCount()));
    show(blackjackLabel.get(), std::to_string(app->gettrainBlackJacks()));
    setKeypadEnabled(true);
}

void BJKTrainingCloseLayer::okPress(eng::Ref* sender) {
    screenSupport::leave(leaving_, sender, [] {
        GameApplication* app = GameApplication::getInstance();
        app->getGameStatistics()->setCurSelectedDesk(MAP_LEVEL_THE_MIRAGE);
        app->showOrCloseAdMob(true, ADMOD_POS_5);
        app->setAdmobEnableTouch(true);
        sceneFlow::showTable(GAME_MODE_TRAINING);
    });
}

void BJKTrainingCloseLayer::backPress(eng::Ref* sender) {
    screenSupport::leave(leaving_, sender, sceneFlow::showHomeMenu);
}

void BJKTrainingCloseLayer::keyBackClicked() {
    backPress(nullptr);
}
