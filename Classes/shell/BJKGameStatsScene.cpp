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

void show(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

bool BJKGameStatsScene::assignMember(const std::string& name, eng::Node* node) {
    const std::map<std::string, eng::RefPtr<eng::LabelBMFont>*> labels = {
        {"todayPlayedLabel", &todayPlayedLabel},
        {"todayWonLabel", &todayWonLabel},
        {"todayPercentLabel", &todayPercentLabel},
        {"todayCoinsWonLabel", &todayCoinsWonLabel},
        {"todayBlackJackLabel", &todayBlackJackLabel},
        {"historyPlayedLabel", &historyPlayedLabel},
        {"historyWonLabel", &historyWonLabel},
        {"historyPercentLabel", &historyPercentLabel},
        {"historyCoinsWonLabel", &historyCoinsWonLabel},
        {"historyBlackJackLabel", &historyBlackJackLabel}};
    if (auto it = labels.find(name); it != labels.end()) {
        return shell::bindMember(kScreen, name, node, *it->second);
    }
    return name == "backItem" && shell::bindMember(kScreen, name, node, backItem);
}

std::function<void(eng::Ref*)> BJKGameStatsScene::resolveMenuSelector(const std::string& name) {
    if (name == "backPress") return [this](eng::Ref* s) { backPress(s); };
    return nullptr;
}

void BJKGameStatsScene::onNodeLoaded() {
    shell::logMissingMembers(kScreen, {{"todayPlayedLabel", todayPlayedLabel.get()},
                                       {"todayWonLabel", todayWonLabel.get()},
                                       {"todayPercentLabel", todayPercentLabel.get()},
                                       {"todayCoinsWonLabel", todayCoinsWonLabel.get()},
                                       {"todayBlackJackLabel", todayBlackJackLabel.get()},
                                       {"historyPlayedLabel", historyPlayedLabel.get()},
                                       {"historyWonLabel", historyWonLabel.get()},
                                       {"historyPercentLabel", historyPercentLabel.get()},
                                       {"historyCoinsWonLabel", historyCoinsWonLabel.get()},
                                       {"historyBlackJackLabel", historyBlackJackLabel.get()},
                                       {"backItem", backItem.get()}});
    GameApplication::getInstance()->showOrCloseAdMob(false, ADMOD_POS_0);
    initLabelContent();
    setKeypadEnabled(true);
}

void BJKGameStatsScene::initLabelContent() {
    GameStatistics* s = GameApplication::getInstance()->getGameStatistics();
    if (s->getCashResult() == 0)
        s->setCashResult(Config::saturatingAdd(s->getCash(), -kStartingChips));
    // Played and won are both counted in hand parts: a split hand is two.
    show(todayPlayedLabel.get(), std::to_string(s->todayPartsPlayed()));
    show(todayWonLabel.get(), std::to_string(s->getToday_Won_Times()));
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

void BJKGameStatsScene::keyBackClicked() {
    backPress(nullptr);
}
