#include "BJKTrainingHintLayer.h"

#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "ScreenSupport.h"
#include "engine/Director.h"

namespace {

const char* const kScreen = "training hint";
const float kClickableDelay = 0.3f;

}  // namespace

BJKTrainingHintLayer* BJKTrainingHintLayer::createFromLayout() {
    eng::Node* root = TableServices::current()->readTrainingHint();
    auto* layer = dynamic_cast<BJKTrainingHintLayer*>(root);
    if (root && !layer) eng::log("%s: the layout's root is no hint pop-up", kScreen);
    return layer;
}

const shell::LayoutMembers<BJKTrainingHintLayer> BJKTrainingHintLayer::kLayoutMembers(
    kScreen, {{"hintLabel", &BJKTrainingHintLayer::hintLabel}});

std::function<void(eng::Ref*)> BJKTrainingHintLayer::resolveMenuSelector(const std::string&) {
    return nullptr;
}

void BJKTrainingHintLayer::onNodeLoaded() {
    kLayoutMembers.logMissing(*this);
    setTouchEnabled(true);
    TableServices* services = TableServices::current();
    services->showOrCloseBanner(false, ADMOD_POS_0);
    eng::String* hint = services->playHint();
    if (hintLabel) hintLabel->setString(hint ? hint->getString() : "");
}

void BJKTrainingHintLayer::onEnter() {
    eng::Layer::onEnter();
    // The table's own back-key listener comes after this one and must not act on the press
    // that closes the pop-up.
    if (!keyListener_) {
        keyListener_.reset(eng::KeyListener::create());
        keyListener_->swallowBackKey = true;
        keyListener_->onBackKey = [this] { keyBackClicked(); };
    }
    eng::Director::getInstance()->getTouchDispatcher()->addKeyListener(keyListener_.get(), this);
    scheduleOnce(
        "clickable", [this](float) { clickable_ = true; }, kClickableDelay);
}

void BJKTrainingHintLayer::onExit() {
    if (keyListener_)
        eng::Director::getInstance()->getTouchDispatcher()->removeListener(keyListener_.get());
    eng::Layer::onExit();
}

bool BJKTrainingHintLayer::onTouchBegan(eng::Touch*) {
    return true;
}

void BJKTrainingHintLayer::onTouchEnded(eng::Touch*) {
    // Anywhere, as the pop-up says, once it has been up a moment.
    if (!clickable_) return;
    close();
}

void BJKTrainingHintLayer::keyBackClicked() {
    close();
}

void BJKTrainingHintLayer::close() {
    clickable_ = false;
    eng::RefPtr<BJKTrainingHintLayer> keep(this);
    if (delegate_) delegate_->trainingHintEnableMenu(true);
    TableServices::current()->config()->setCurrentLayer(LAYER_TABLE);
    removeFromParent();
}
