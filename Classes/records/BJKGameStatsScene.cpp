/*
 * Shows today's and the overall game figures in labels that come from a layout. The constructor
 * registers each member under its layout name, assignMember binds nodes to them, and onNodeLoaded
 * then checks the bindings and fills the labels once from the shared statistics. The back button
 * and the back key leave by the same path to the statistics hub.
 */
#include "BJKGameStatsScene.h"

#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "WinRate.h"

namespace {

// The chips every player starts with.
const int kStartingChips = 500;

// A label the layout did not supply is skipped, so the remaining figures still appear.
void show(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

BJKGameStatsScene::BJKGameStatsScene() {
    // These strings are the names that assignMember is asked for, so renaming one here means
    // renaming it in the layout as well.
    members_.add("todayPlayedLabel", todayPlayedLabel);
    members_.add("todayWonLabel", todayWonLabel);
    members_.add("todayPercentLabel", todayPercentLabel);
    members_.add("todayCoinsWonLabel", todayCoinsWonLabel);
    members_.add("todayBlackJackLabel", todayBlackJackLabel);
    members_.add("historyPlayedLabel", historyPlayedLabel);
    members_.add("historyWonLabel", historyWonLabel);
    members_.add("historyPercentLabel", historyPercentLabel);
    members_.add("historyCoinsWonLabel", historyCoinsWonLabel);
    members_.add("historyBlackJackLabel", historyBlackJackLabel);
    members_.add("backItem", backItem);
}

bool BJKGameStatsScene::assignMember(const std::string& name, eng::Node* node) {
    return members_.assign(name, node);
}

std::function<void(eng::Ref*)> BJKGameStatsScene::resolveMenuSelector(const std::string& name) {
    // The handler captures this screen by raw pointer and must not be called after the screen is
    // gone.
    if (name == "backPress") return [this](eng::Ref* s) { backPress(s); };
    return nullptr;
}

void BJKGameStatsScene::onNodeLoaded() {
    members_.checkBound("ccb/StatsScene.ccbi");
    GameApplication::getInstance()->showOrCloseAdMob(false, ADMOD_POS_0);
    initLabelContent();
    setKeypadEnabled(true);
}

void BJKGameStatsScene::initLabelContent() {
    GameStatistics* s = GameApplication::getInstance()->getGameStatistics();
    // A stored result of 0 is replaced by the current cash less the starting chips, so 1200 in
    // cash gives 700. The value is written back to the shared statistics before the labels are
    // filled, because the overall coins label reads it from there.
    if (s->getCashResult() == 0)
        s->setCashResult(Config::saturatingAdd(s->getCash(), -kStartingChips));
    show(todayPlayedLabel.get(), std::to_string(s->getToday_PlayTimes()));
    show(todayWonLabel.get(), std::to_string(s->getToday_Won_Times()));
    // Games won go first and games played second; both are counts, so swapping them would compile
    // unnoticed.
    show(todayPercentLabel.get(), winRateText(s->getToday_Won_Times(), s->getToday_PlayTimes()));
    show(todayCoinsWonLabel.get(), std::to_string(s->getCashResultToday()));
    show(todayBlackJackLabel.get(), std::to_string(s->getToday_BlackJack_Times()));
    show(historyPlayedLabel.get(), std::to_string(s->getPlayTimes()));
    show(historyWonLabel.get(), std::to_string(s->getWon_Times()));
    show(historyPercentLabel.get(), winRateText(s->getWon_Times(), s->getPlayTimes()));
    show(historyCoinsWonLabel.get(), std::to_string(s->getCashResult()));
    show(historyBlackJackLabel.get(), std::to_string(s->getBlackJack_Times()));
}

void BJKGameStatsScene::backPress(eng::Ref* sender) {
    screenSupport::leave(leaving_, sender, sceneFlow::showStatisticsHub);
}

void BJKGameStatsScene::keyBackClicked() {
    // The key has no sending menu item, so backPress must accept a null sender.
    backPress(nullptr);
}
