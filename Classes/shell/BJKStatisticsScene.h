#pragma once
// The statistics hub, read from "ccb/StatisticsScene.ccbi": three buttons to the game
// statistics, the richest screen and the achievements, and the way back to the home menu.
// While it is on screen it holds the cross-promotion slot.
#include <functional>
#include <string>

#include "ScreenSupport.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"

class BJKStatisticsScene : public eng::Layer, public shell::LayoutScreen<BJKStatisticsScene> {
public:
    ENG_CREATE_FUNC(BJKStatisticsScene)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKStatisticsScene> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;
    void onEnter() override;
    void onExit() override;

    void achievementsPress(eng::Ref* sender);
    void statsPress(eng::Ref* sender);
    void richestPress(eng::Ref* sender);
    void backPress(eng::Ref* sender);
    // The back key: as the back button, without the click.
    void keyBackClicked() override;

    eng::MenuItemImage* getachievementsItem() const { return achievementsItem.get(); }
    eng::MenuItemImage* getstatsItem() const { return statsItem.get(); }
    eng::MenuItemImage* getrichestItem() const { return richestItem.get(); }
    eng::MenuItemImage* getbackItem() const { return backItem.get(); }

protected:
    BJKStatisticsScene() = default;

private:
    eng::RefPtr<eng::MenuItemImage> achievementsItem, statsItem, richestItem, backItem;
    bool isBusy = false;
};
