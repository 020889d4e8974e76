#pragma once
// The training summary, read from "ccb/trainingCloseLayer.ccbi" when a training run ends:
// won (gold box and trophy) or lost, hands played, hands won, the win percentage and the
// blackjacks, from the application's training counters. OK starts a new training run; back
// goes to the home menu. Coming back from the background, the menu music stays off.
#include <functional>
#include <string>

#include "MenuMusicOff.h"
#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class BJKTrainingCloseLayer : public eng::Layer,
                              public shell::LayoutScreen<BJKTrainingCloseLayer>,
                              public MenuMusicOff {
public:
    ENG_CREATE_FUNC(BJKTrainingCloseLayer)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKTrainingCloseLayer> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;

    void okPress(eng::Ref* sender);
    void backPress(eng::Ref* sender);
    // As the back button, without the click.
    void keyBackClicked() override;

    eng::Sprite* gettrainBgSprite() const { return trainBgSprite.get(); }
    eng::Sprite* gettrainWonSprite() const { return trainWonSprite.get(); }
    eng::LabelBMFont* getplayedLabel() const { return playedLabel.get(); }
    eng::LabelBMFont* getwonLabel() const { return wonLabel.get(); }
    eng::LabelBMFont* getwonProbabilityLabel() const { return wonProbabilityLabel.get(); }
    eng::LabelBMFont* getblackjackLabel() const { return blackjackLabel.get(); }
    eng::LabelBMFont* getverdictLabel() const { return verdictLabel.get(); }
    eng::MenuItemImage* getbackItem() const { return backItem.get(); }
    eng::MenuItemImage* getokItem() const { return okItem.get(); }

protected:
    BJKTrainingCloseLayer() = default;

private:
    eng::RefPtr<eng::Sprite> trainBgSprite, trainWonSprite;
    eng::RefPtr<eng::LabelBMFont> playedLabel, wonLabel, wonProbabilityLabel, blackjackLabel;
    // "YOU WON" or "YOU LOST": the trophy alone does not say it.
    eng::RefPtr<eng::LabelBMFont> verdictLabel;
    eng::RefPtr<eng::MenuItemImage> backItem, okItem;
    bool isBusy = false;
};
