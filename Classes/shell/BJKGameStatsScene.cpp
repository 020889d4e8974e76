/*
 * Shows the player's record as two matching sets of figures, one for today and one for the
 * lifetime. The labels are bound from the layout first, then filled once on loading, so the
 * figures do not change while the screen is up. Filling them can also write to the record, when
 * the lifetime result has to be worked out from the cash.
 */
#include "BJKGameStatsScene.h"

#include <map>

#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "SceneFlow.h"
#include "ScreenLeave.h"
#include "ScreenSupport.h"
#include "WinRate.h"

namespace {

const char* const kScreen = "game statistics";
// The chips every player starts with.
const int kStartingChips = 500;

// A label the layout did not bind is skipped, so the other figures still appear.
void show(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

const shell::LayoutMembers<BJKGameStatsScene> BJKGameStatsScene::kLayoutMembers(
    kScreen, {{"todayPlayedLabel", &BJKGameStatsScene::todayPlayedLabel},
              {"todayWonLabel", &BJKGameStatsScene::todayWonLabel},
              {"todayPercentLabel", &BJKGameStatsScene::todayPercentLabel},
              {"todayCoinsWonLabel", &BJKGameStatsScene::todayCoinsWonLabel},
              {"todayBlackJackLabel", &BJKGameStatsScene::todayBlackJackLabel},
              {"historyPlayedLabel", &BJKGameStatsScene::historyPlayedLabel},
              {"historyWonLabel", &BJKGameStatsScene::historyWonLabel},
              {"historyPercentLabel", &BJKGameStatsScene::historyPercentLabel},
              {"historyCoinsWonLabel", &BJKGameStatsScene::historyCoinsWonLabel},
              {"historyBlackJackLabel", &BJKGameStatsScene::historyBlackJackLabel},
              {"backItem", &BJKGameStatsScene::backItem}});

std::function<void(eng::Ref*)> BJKGameStatsScene::resolveMenuSelector(const std::string& name) {
    if (name == "backPress") return [this](eng::Ref* s) { backPress(s); };
    return nullptr;
}

void BJKGameStatsScene::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    GameApplication::getInstance()->showOrCloseAdMob(false, ADMOD_POS_0);
    initLabelContent();
    setKeypadEnabled(true);
}

void BJKGameStatsScene::initLabelContent() {
    GameStatistics* s = GameApplication::getInstance()->getGameStatistics();
    // Any result of 0 is taken as not yet recorded: 800 chips held give 300, which is stored
    // before the label further down reads it. With exactly 500 chips the result stays 0, and
    // repeating the step on the next visit changes nothing.
    if (s->getCashResult() == 0)
        s->setCashResult(Config::saturatingAdd(s->getCash(), -kStartingChips));
    // Played and won are both counted in hand parts: a split hand is two.
    show(todayPlayedLabel.get(), std::to_string(s->todayPartsPlayed()));
    show(todayWonLabel.get(), std::to_string(s->getToday_Won_Times()));
    // The rate must divide by parts, not hands: a split hand with both parts won is 2 of 2, where
    // dividing by hands would give 200 percent.
    show(todayPercentLabel.get(), winRateText(s->getToday_Won_Times(), s->todayPartsPlayed()));
    show(todayCoinsWonLabel.get(), std::to_string(s->getCashResultToday()));
    show(todayBlackJackLabel.get(), std::to_string(s->getToday_BlackJack_Times()));
    show(historyPlayedLabel.get(), std::to_string(s->partsPlayed()));
    show(historyWonLabel.get(), std::to_string(s->getWon_Times()));
    show(historyPercentLabel.get(), winRateText(s->getWon_Times(), s->partsPlayed()));
    show(historyCoinsWonLabel.get(), std::to_string(s->getCashResult()));
    show(historyBlackJackLabel.get(), std::to_string(s->getBlackJack_Times()));
}

void BJKGameStatsScene::backPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showStatisticsHub);
}

// Shares the button's way out; the null sender tells that no menu item was pressed.
void BJKGameStatsScene::keyBackClicked() {
    backPress(nullptr);
}
