#pragma once
// The training hint pop-up, read from "ccb/trainingHitLayer.ccbi": the basic-strategy word
// for the hand in play over the table, which it keeps from every touch. From 0.3 s after it
// opens, a touch ending on the right half of the screen closes it; the back key closes it at
// any time, and no screen behind acts on that press. Closing gives the table its menus and
// its back key again.
#include <functional>
#include <string>

#include "MenuMusicOff.h"
#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Touch.h"

class BJKTrainingHintLayerDelegate {
public:
    virtual ~BJKTrainingHintLayerDelegate() = default;
    virtual void trainingHintEnableMenu(bool enable) = 0;
};

class BJKTrainingHintLayer : public eng::Layer,
                             public shell::LayoutScreen<BJKTrainingHintLayer>,
                             public MenuMusicOff {
public:
    ENG_CREATE_FUNC(BJKTrainingHintLayer)
    // Reads the pop-up from its layout, showing the application's play hint; null (logged)
    // when the layout yields no pop-up.
    static BJKTrainingHintLayer* createFromLayout();

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKTrainingHintLayer> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void keyBackClicked() override;

    // Not retained.
    void setDelegate(BJKTrainingHintLayerDelegate* delegate) { delegate_ = delegate; }
    BJKTrainingHintLayerDelegate* getDelegate() const { return delegate_; }
    eng::LabelBMFont* gethintLabel() const { return hintLabel.get(); }
    bool isClickable() const { return clickable_; }

protected:
    BJKTrainingHintLayer() = default;

private:
    // Gives the table its menus and back key again and leaves it.
    void close();

    eng::RefPtr<eng::LabelBMFont> hintLabel;
    BJKTrainingHintLayerDelegate* delegate_ = nullptr;
    eng::RefPtr<eng::KeyListener> keyListener_;
    bool clickable_ = false;
};
