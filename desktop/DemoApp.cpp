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

// A table assembled from the asset pack: the felt, a dealt hand that flies in from the shoe,
// a row of chips in a menu (each tap bumps the hand), both label kinds and a touch listener
// that marks where the table was touched.
class DemoLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(DemoLayer)

    bool init() override {
        if (!eng::Layer::init()) return false;
        auto* frames = eng::SpriteFrameCache::getInstance();
        for (const char* atlas : {"playBg1.plist", "cards.plist", "chips.plist"}) {
            frames->addSpriteFramesWithFile(atlas);
        }
        addChild(eng::LayerColor::create(eng::Color4B(16, 92, 52, 255)), -2);
        auto* felt = eng::Sprite::createWithSpriteFrameName("gamepage_bg_desk0_normal");
        felt->setPosition(400, 240);
        addChild(felt, -1);

        // Two cards fly from the shoe off the left edge to the middle of the table, one
        // after the other.
        const char* hand[] = {"gamepage_card_spade01_normal", "gamepage_card_heart13_normal"};
        for (int i = 0; i < 2; ++i) {
            auto* card = eng::Sprite::createWithSpriteFrameName(hand[i]);
            card->setPosition(-150, 400);
            card->setRotation(-20);
            addChild(card, 1 + i);
            card->runAction(eng::Sequence::create(
                {eng::DelayTime::create(0.2f + 0.4f * static_cast<float>(i)),
                 eng::Spawn::create({eng::MoveTo::create(0.4f, eng::Point(340.0f + 70 * i, 200)),
                                     eng::RotateTo::create(0.4f, -6.0f + 12 * i)})}));
            cards_[i] = card;
        }

        auto* title = eng::LabelTTF::create("Tap a chip, or anywhere on the table", "Arial", 22);
        title->setPosition(400, 458);
        addChild(title, 3);
        counter_ = eng::LabelBMFont::create("Taps: 0", "BRUSHSCI19.fnt");
        counter_->setPosition(700, 40);
        addChild(counter_, 3);

        auto* menu = eng::Menu::create();
        const char* chips[] = {"gamepage_chip_01_normal", "gamepage_chip_02_normal",
                               "gamepage_chip_04_normal", "gamepage_chip_06_normal"};
        for (int i = 0; i < 4; ++i) {
            auto* chip = eng::MenuItemImage::createWithFrames(chips[i], chips[i], "",
                                                              [this](eng::Ref*) { bumpHand(); });
            chip->setPosition(90.0f + 85 * i, 60);
            menu->addChild(chip);
        }
        addChild(menu, 4);

        setTouchEnabled(true);
        return true;
    }

    bool onTouchBegan(eng::Touch* touch) override {
        ++taps_;
        counter_->setString(eng::String::createWithFormat("Taps: %d", taps_)->getString());
        auto* dot = eng::LayerColor::create(eng::Color4B(255, 215, 0, 255), 12, 12);
        dot->setPosition(touch->getLocation() - eng::Point(6, 6));
        addChild(dot, 5);
        dot->runAction(eng::Sequence::create({eng::FadeOut::create(0.5f), eng::RemoveSelf::create()}));
        return true;
    }

private:
    void bumpHand() {
        for (eng::Sprite* card : cards_) {
            card->runAction(eng::Sequence::create(
                {eng::ScaleTo::create(0.1f, 1.15f), eng::ScaleTo::create(0.1f, 1.0f)}));
        }
    }

    eng::Sprite* cards_[2] = {};
    eng::LabelBMFont* counter_ = nullptr;
    int taps_ = 0;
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
