#include "BJKHelpScene.h"

#include "ButtonClick.h"
#include "GameApplication.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"

namespace {
const char* const kScreen = "help";
}

const shell::LayoutMembers<BJKHelpScene> BJKHelpScene::kLayoutMembers(
    kScreen, {{"scrolllayer", &BJKHelpScene::scrolllayer},
              {"versionLabel", &BJKHelpScene::versionLabel},
              {"backItem", &BJKHelpScene::backItem},
              {"helpTiplayer", &BJKHelpScene::helpTiplayer}});

std::function<void(eng::Ref*)> BJKHelpScene::resolveMenuSelector(const std::string& name) {
    if (name == "backPress") return [this](eng::Ref* sender) { backPress(sender); };
    return nullptr;
}

void BJKHelpScene::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    if (backItem) backItem->setVisible(false);
    // The text opens at its top; it scrolls only once the tip is away, so that the first
    // touch, wherever it lands, reaches the tip.
    if (scrolllayer) {
        scrolllayer->setContentOffset(scrolllayer->minContainerOffset());
        scrolllayer->setTouchEnabled(false);
    }
    setTouchEnabled(true);
    if (helpTiplayer) helpTiplayer->setVisible(true);
    if (versionLabel) {
        versionLabel->setString("V" + GameApplication::getInstance()->getAppVersion()->getString());
    }
    setKeypadEnabled(true);
}

bool BJKHelpScene::onTouchBegan(eng::Touch*) {
    setTouchEnabled(false);
    if (helpTiplayer) helpTiplayer->setVisible(false);
    if (backItem) backItem->setVisible(true);
    if (scrolllayer) scrolllayer->setTouchEnabled(true);
    return true;
}

void BJKHelpScene::keyBackClicked() {
    backPress(nullptr);
}

void BJKHelpScene::backPress(eng::Ref*) {
    shell::playClick();
    sceneFlow::showHomeMenu();
}
