#pragma once
// The game statistics, read from "ccb/StatsScene.ccbi": today's and lifetime hands played,
// hands won, win rate, chips won and blackjacks. Back returns to the statistics hub.
#include <functional>
#include <string>

#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"

class GameStatistics;

class BJKGameStatsScene : public eng::Layer, public shell::LayoutScreen<BJKGameStatsScene> {
public:
    ENG_CREATE_FUNC(BJKGameStatsScene)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKGameStatsScene> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;

    // Fills the labels from the application's statistics. Lifetime chips won that read 0 are
    // repaired first to the chips held less the 500 every player starts with; the repaired
    // value stays in the record.
    void initLabelContent();
    void backPress(eng::Ref* sender);
    void keyBackClicked() override;

    eng::LabelBMFont* gettodayPlayedLabel() const { return todayPlayedLabel.get(); }
    eng::LabelBMFont* gettodayWonLabel() const { return todayWonLabel.get(); }
    eng::LabelBMFont* gettodayPercentLabel() const { return todayPercentLabel.get(); }
    eng::LabelBMFont* gettodayCoinsWonLabel() const { return todayCoinsWonLabel.get(); }
    eng::LabelBMFont* gettodayBlackJackLabel() const { return todayBlackJackLabel.get(); }
    eng::LabelBMFont* gethistoryPlayedLabel() const { return historyPlayedLabel.get(); }
    eng::LabelBMFont* gethistoryWonLabel() const { return historyWonLabel.get(); }
    eng::LabelBMFont* gethistoryPercentLabel() const { return historyPercentLabel.get(); }
    eng::LabelBMFont* gethistoryCoinsWonLabel() const { return historyCoinsWonLabel.get(); }
    eng::LabelBMFont* gethistoryBlackJackLabel() const { return historyBlackJackLabel.get(); }
    eng::MenuItemImage* getbackItem() const { return backItem.get(); }

protected:
    BJKGameStatsScene() = default;

private:
    eng::RefPtr<eng::LabelBMFont> todayPlayedLabel, todayWonLabel, todayPercentLabel,
        todayCoinsWonLabel, todayBlackJackLabel, historyPlayedLabel, historyWonLabel,
        historyPercentLabel, historyCoinsWonLabel, historyBlackJackLabel;
    eng::RefPtr<eng::MenuItemImage> backItem;
    bool isBusy = false;
};
