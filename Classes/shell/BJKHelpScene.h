#pragma once
// The help screen, read from "ccb/helpScene.ccbi": a tip over a scrolling help text, with the
// version name. The first touch takes the tip away and brings the back button; the back
// button or the back key return to the home menu.
#include <functional>
#include <string>

#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"

class BJKHelpScene : public eng::Layer, public shell::LayoutScreen<BJKHelpScene> {
public:
    ENG_CREATE_FUNC(BJKHelpScene)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKHelpScene> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void keyBackClicked() override;
    void backPress(eng::Ref* sender);

    eng::ScrollView* getscrolllayer() const { return scrolllayer.get(); }
    eng::LabelBMFont* getversionLabel() const { return versionLabel.get(); }
    eng::MenuItem* getbackItem() const { return backItem.get(); }
    eng::Layer* gethelpTiplayer() const { return helpTiplayer.get(); }

protected:
    BJKHelpScene() = default;

private:
    eng::RefPtr<eng::ScrollView> scrolllayer;
    eng::RefPtr<eng::LabelBMFont> versionLabel;
    eng::RefPtr<eng::MenuItem> backItem;
    eng::RefPtr<eng::Layer> helpTiplayer;
};
