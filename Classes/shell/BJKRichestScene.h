#pragma once
// The richest screen, read from "ccb/RichestScene.ccbi": the most chips ever held. Its button
// returns to the statistics hub.
#include <functional>
#include <string>

#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"

class BJKRichestScene : public eng::Layer, public shell::LayoutScreen<BJKRichestScene> {
public:
    ENG_CREATE_FUNC(BJKRichestScene)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKRichestScene> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;
    void onEnter() override;

    void statisticsPress(eng::Ref* sender);
    void keyBackClicked() override;

    eng::LabelBMFont* getrichestChipsLabel() const { return richestChipsLabel.get(); }
    eng::MenuItemImage* getstatisticsItem() const { return statisticsItem.get(); }

protected:
    BJKRichestScene() = default;

private:
    eng::RefPtr<eng::LabelBMFont> richestChipsLabel;
    eng::RefPtr<eng::MenuItemImage> statisticsItem;
    bool isBusy = false;
};
