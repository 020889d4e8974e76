/*
 * Sums up a training session from the counters held by GameApplication, then leads either to a new
 * training table or to the home menu. The figures are read once, on loading, and nothing here
 * resets them. Both ways out go through leaveScreen with the shared isBusy flag.
 */
#include "BJKTrainingCloseLayer.h"

#include <map>

#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenLeave.h"
#include "ScreenSupport.h"
#include "WinRate.h"

namespace {

const char* const kScreen = "training summary";

// Lets the caller fill labels without testing each one; a label the layout lacks is skipped.
void show(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

const shell::LayoutMembers<BJKTrainingCloseLayer> BJKTrainingCloseLayer::kLayoutMembers(
    kScreen, {{"trainBgSprite", &BJKTrainingCloseLayer::trainBgSprite},
              {"trainWonSprite", &BJKTrainingCloseLayer::trainWonSprite},
              {"playedLabel", &BJKTrainingCloseLayer::playedLabel},
              {"wonLabel", &BJKTrainingCloseLayer::wonLabel},
              {"wonProbabilityLabel", &BJKTrainingCloseLayer::wonProbabilityLabel},
              {"blackjackLabel", &BJKTrainingCloseLayer::blackjackLabel},
              {"verdictLabel", &BJKTrainingCloseLayer::verdictLabel},
              {"backItem", &BJKTrainingCloseLayer::backItem},
              {"okItem", &BJKTrainingCloseLayer::okItem}});

std::function<void(eng::Ref*)> BJKTrainingCloseLayer::resolveMenuSelector(const std::string& name) {
    if (name == "okPress") return [this](eng::Ref* s) { okPress(s); };
    if (name == "backPress") return [this](eng::Ref* s) { backPress(s); };
    return nullptr;
}

void BJKTrainingCloseLayer::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    GameApplication* app = GameApplication::getInstance();
    app->showOrCloseAdMob(false, ADMOD_POS_0);
    // One flag picks the box picture, the won sprite and the verdict, so the three cannot
    // disagree.
    const bool won = app->gettrainPlayWon();
    shell::showFrame(trainBgSprite.get(),
                     won ? "trainingpage_bg_box2_normal" : "trainingpage_bg_box_normal");
    if (trainWonSprite) trainWonSprite->setVisible(won);
    show(verdictLabel.get(), won ? "YOU WON" : "YOU LOST");
    show(playedLabel.get(), std::to_string(app->gettrainPlayCount()));
    show(wonLabel.get(), std::to_string(app->gettrainWonCount()));
    // Takes the won count first and the played count second; swapped, the two would still compile.
    show(wonProbabilityLabel.get(), winRateText(app->gettrainWonCount(), app->gettrainPlayCount()));
    show(blackjackLabel.get(), std::to_string(app->gettrainBlackJacks()));
    setKeypadEnabled(true);
}

void BJKTrainingCloseLayer::okPress(eng::Ref* sender) {
    // The steps run inside the function given to leaveScreen, and the desk is set before the table
    // opens. This overwrites the casino last chosen on the map.
    leaveScreen(isBusy, sender, [] {
        GameApplication* app = GameApplication::getInstance();
        app->getGameStatistics()->setCurSelectedDesk(MAP_LEVEL_THE_MIRAGE);
        app->showOrCloseAdMob(true, ADMOD_POS_5);
        app->setAdmobEnableTouch(true);
        sceneFlow::showTable(GAME_MODE_TRAINING);
    });
}

void BJKTrainingCloseLayer::backPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showHomeMenu);
}

// The back key goes to the home menu, never to another training round.
void BJKTrainingCloseLayer::keyBackClicked() {
    backPress(nullptr);
}
