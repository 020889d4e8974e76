#include "DemoApp.h"

#include "engine/Actions.h"
#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace desktop {

namespace {

class DemoLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(DemoLayer)

    bool init() override {
        if (!eng::Layer::init()) return false;
        addChild(eng::LayerColor::create(eng::Color4B(16, 92, 52, 255)), -1);
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("chips.plist");

        card_ = eng::Sprite::createWithSpriteFrameName("gamepage_card_spade01_normal");
        if (card_) {
            card_->setPosition(200, 240);
            addChild(card_, 1);
            // Slide right and back, turning, forever.
            card_->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveBy::create(1.0f, eng::Point(400, 0)), eng::DelayTime::create(0.25f),
                 eng::MoveBy::create(1.0f, eng::Point(-400, 0)),
                 eng::DelayTime::create(0.25f)})));
        }

        auto* title = eng::LabelTTF::create("Blackjack engine demo", "Arial", 32);
        title->setPosition(400, 440);
        addChild(title, 2);

        counter_ = eng::LabelBMFont::create("Taps: 0", "BRUSHSCI19.fnt");
        if (counter_) {
            counter_->setPosition(400, 60);
            addChild(counter_, 2);
        }

        auto* chip = eng::MenuItemSprite::create(
            eng::Sprite::createWithSpriteFrameName("gamepage_chip_04_normal"),
            eng::Sprite::createWithSpriteFrameName("gamepage_chip_04_normal"),
            [this](eng::Ref*) {
                ++menuPresses_;
                if (card_) card_->runAction(eng::Sequence::create(
                    {eng::ScaleTo::create(0.15f, 1.2f), eng::ScaleTo::create(0.15f, 1.0f)}));
            });
        if (chip) {
            chip->setPosition(700, 100);
            auto* menu = eng::Menu::create();
            menu->addChild(chip);
            addChild(menu, 3);
        }

        setTouchEnabled(true);
        return true;
    }

    bool onTouchBegan(eng::Touch* touch) override {
        ++taps_;
        if (counter_) {
            counter_->setString(eng::String::createWithFormat("Taps: %d", taps_)->getString());
        }
        auto* dot = eng::LayerColor::create(eng::Color4B(255, 215, 0, 255), 12, 12);
        dot->setPosition(touch->getLocation() - eng::Point(6, 6));
        addChild(dot, 4);
        dot->runAction(eng::Sequence::create(
            {eng::FadeOut::create(0.5f), eng::CallFuncN::create([](eng::Node* node) {
                 node->removeFromParent();
             })}));
        return true;
    }

private:
    eng::Sprite* card_ = nullptr;
    eng::LabelBMFont* counter_ = nullptr;
    int taps_ = 0;
    int menuPresses_ = 0;
};

}  // namespace

bool DemoApp::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(eng::Size(800, 480));
    director->setAnimationInterval(1.0 / 60.0);
    auto* scene = eng::Scene::create();
    auto* layer = DemoLayer::create();
    if (!layer) return false;
    scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

}  // namespace desktop
