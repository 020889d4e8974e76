#include "QuitLayer.h"

#include <string>

#include "BuildSettings.h"
#include "Config.h"
#include "GameApplication.h"
#include "ScreenSupport.h"
#include "SiblingApps.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace {

eng::Sprite* spriteByKey(const std::string& key) {
    const std::string name = shell::imageName(key);
    eng::Sprite* sprite = name.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

}  // namespace

bool QuitLayer::init() {
    if (!eng::Layer::init()) return false;
    GameApplication* app = GameApplication::getInstance();
    app->showOrCloseAdMob(false, ADMOD_POS_0);
    app->getConfig()->setCurrentLayer(LAYER_QUIT);
    app->setRecommendLayerDisplay(false, this);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* background = spriteByKey("quit_bg");
    background->setPosition(eng::Point(win.width / 2, win.height / 2));
    addChild(background);
    promoSprite_ = spriteByKey("quit_bg_quitGame");
    promoSprite_->setPosition(shell::itemPosition("quit_default_game"));
    addChild(promoSprite_);

    auto item = [](const char* normal, const char* pressed, const char* position,
                   eng::MenuItem::Callback callback) {
        eng::MenuItem* made = eng::MenuItemImage::createWithFrames(
            shell::imageName(normal), shell::imageName(pressed), std::move(callback));
        made->setPosition(shell::itemPosition(position));
        return made;
    };
    exitItem_ = item("quit_button_exit", "quit_button_exit_on", "quit_btn_exit",
                     [this](eng::Ref* sender) { exitOkPress(sender); });
    cancelItem_ = item("quit_button_cancel", "quit_button_cancel_on", "quit_btn_cancel",
                       [this](eng::Ref* sender) { exitCancelPress(sender); });
    tryItem_ = item("quit_button_try", "quit_button_try", "quit_btn_try",
                    [this](eng::Ref* sender) { downPress(sender); });
    eng::Menu* menu = eng::Menu::createWithItems({exitItem_, cancelItem_, tryItem_});
    menu->setPosition(eng::Point(0, 0));
    addChild(menu);

    setTouchEnabled(true);
    // The press that closes the layer is not seen by the home menu behind it as well.
    keyListener_.reset(eng::KeyListener::create());
    keyListener_->swallowBackKey = true;
    keyListener_->onBackKey = [this] { keyBackClicked(); };
    eng::Director::getInstance()->getTouchDispatcher()->addKeyListener(keyListener_.get(), this);
    return true;
}

void QuitLayer::dismiss() {
    retain();
    autorelease();
    removeFromParent();
    if (delegate_) delegate_->quitLayerDidDissmiss(this);
}

void QuitLayer::openPromotedApp() {
    // The picture shows the first sibling app.
    GameApplication::getInstance()->openURL(std::string(BJ_STORE_PAGE_PREFIX) +
                                            kSiblingApps[0].packageId);
}

void QuitLayer::exitOkPress(eng::Ref*) {
    eng::Director::getInstance()->end();
}

void QuitLayer::exitCancelPress(eng::Ref*) {
    dismiss();
}

void QuitLayer::downPress(eng::Ref*) {
    dismiss();
    openPromotedApp();
}

bool QuitLayer::onTouchBegan(eng::Touch* touch) {
    if (!promoSprite_ || !getParent()) return false;
    if (!promoSprite_->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
        return false;
    dismiss();
    openPromotedApp();
    // Claimed: the home menu's buttons, enabled again by the dismissal, lie under the picture
    // and must not take the same touch.
    return true;
}

void QuitLayer::keyBackClicked() {
    dismiss();
}
