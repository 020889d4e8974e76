#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"

namespace {

using eng::Button;
using eng::Director;
using eng::Node;
using eng::Point;
using eng::Size;
using Event = Button::TouchEventType;

// Puts a blank picture of `size` into the sprite-frame cache under `name`.
void addFrame(const std::string& name, Size size) {
    auto* texture = eng::Texture2D::createWithImage(
        eng::Image(int(size.width), int(size.height), eng::Color4B(255, 255, 255, 255)));
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, size.width, size.height)),
        name);
}

// A running scene with a 120 x 60 button centred at (400, 240) and a listener behind it.
class ButtonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        addFrame("btn_normal", Size(120, 60));
        addFrame("btn_pressed", Size(120, 60));
        addFrame("btn_disabled", Size(120, 60));
        scene_ = eng::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        Node* back = Node::create();
        scene_->addChild(back, -1);
        auto* listener = eng::TouchListener::create();
        listener->onTouchBegan = [this](eng::Touch*) { return ++behind_, true; };
        dispatcher()->addTouchListener(listener, back);

        button_ =
            Button::create("btn_normal", "btn_pressed", "btn_disabled", eng::TextureResType::Plist);
        button_->setPosition(Point(400, 240));
        button_->addTouchEventListener([this](eng::Ref* sender, Event type) {
            EXPECT_EQ(sender, button_);
            events_.push_back(type);
        });
        scene_->addChild(button_);
    }
    void TearDown() override {
        Director::reset();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::AutoreleasePool::shared().drain();
    }
    static eng::TouchDispatcher* dispatcher() {
        return Director::getInstance()->getTouchDispatcher();
    }
    Node* shown() const {
        Node* visible = nullptr;
        for (Node* image :
             {button_->getNormalImage(), button_->getPressedImage(), button_->getDisabledImage()}) {
            if (image && image->isVisible()) {
                EXPECT_EQ(visible, nullptr) << "two pictures shown";
                visible = image;
            }
        }
        return visible;
    }

    eng::Scene* scene_ = nullptr;
    Button* button_ = nullptr;
    int behind_ = 0;
    std::vector<Event> events_;
};

TEST_F(ButtonFixture, PressAndReleaseInside) {
    EXPECT_EQ(button_->getContentSize(), Size(120, 60));
    EXPECT_EQ(shown(), button_->getNormalImage());
    dispatcher()->touchBegan(1, Point(450, 260));
    EXPECT_EQ(shown(), button_->getPressedImage());
    EXPECT_TRUE(button_->isHighlighted());
    dispatcher()->touchMoved(1, Point(440, 250));
    dispatcher()->touchEnded(1, Point(440, 250));
    EXPECT_EQ(events_, (std::vector<Event>{Event::BEGAN, Event::MOVED, Event::ENDED}));
    EXPECT_EQ(shown(), button_->getNormalImage());
    EXPECT_EQ(behind_, 0);
}

TEST_F(ButtonFixture, ReleaseOutsideOrCancelIsCanceled) {
    dispatcher()->touchBegan(1, Point(400, 240));
    dispatcher()->touchMoved(1, Point(600, 240));
    EXPECT_EQ(shown(), button_->getNormalImage());  // pressed look only while on the button
    dispatcher()->touchEnded(1, Point(600, 240));
    EXPECT_EQ(events_, (std::vector<Event>{Event::BEGAN, Event::MOVED, Event::CANCELED}));

    events_.clear();
    dispatcher()->touchBegan(2, Point(400, 240));
    dispatcher()->touchCancelled(2, Point(400, 240));
    EXPECT_EQ(events_, (std::vector<Event>{Event::BEGAN, Event::CANCELED}));
    EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(ButtonFixture, ScaledButtonHitsItsScaledArea) {
    button_->setScale(0.4f);  // 48 x 24 around (400, 240)
    dispatcher()->touchBegan(1, Point(440, 240));
    dispatcher()->touchEnded(1, Point(440, 240));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(behind_, 1);
    dispatcher()->touchBegan(1, Point(420, 250));
    dispatcher()->touchEnded(1, Point(420, 250));
    EXPECT_EQ(events_, (std::vector<Event>{Event::BEGAN, Event::ENDED}));
}

TEST_F(ButtonFixture, ButtonsThatTakeNoTouchesLetThemThrough) {
    struct Case {
        const char* name;
        void (*prepare)(Button*);
        bool disabledLook;
    };
    const Case cases[] = {
        {"touch disabled", [](Button* b) { b->setTouchEnabled(false); }, false},
        {"disabled", [](Button* b) { b->setEnabled(false); }, true},
        {"hidden", [](Button* b) { b->setVisible(false); }, false},
    };
    for (const Case& c : cases) {
        events_.clear();
        behind_ = 0;
        button_->setTouchEnabled(true);
        button_->setEnabled(true);
        button_->setVisible(true);
        c.prepare(button_);
        dispatcher()->touchBegan(1, Point(400, 240));
        dispatcher()->touchEnded(1, Point(400, 240));
        EXPECT_TRUE(events_.empty()) << c.name;
        EXPECT_EQ(behind_, 1) << c.name;
        if (c.disabledLook) {
            EXPECT_EQ(shown(), button_->getDisabledImage()) << c.name;
        }
    }
}

TEST_F(ButtonFixture, NotBrightShowsTheDisabledPictureButStillWorks) {
    button_->setBright(false);
    EXPECT_EQ(shown(), button_->getDisabledImage());
    dispatcher()->touchBegan(1, Point(400, 240));
    EXPECT_EQ(shown(), button_->getDisabledImage());
    dispatcher()->touchEnded(1, Point(400, 240));
    EXPECT_EQ(events_, (std::vector<Event>{Event::BEGAN, Event::ENDED}));
    button_->setBright(true);
    EXPECT_EQ(shown(), button_->getNormalImage());
}

TEST_F(ButtonFixture, OnePictureServesEveryStateAndMissingPicturesAreSkipped) {
    Button* single = Button::create("btn_normal", "", "", eng::TextureResType::Plist);
    EXPECT_EQ(single->getPressedImage(), nullptr);
    single->setEnabled(false);
    EXPECT_TRUE(single->getNormalImage()->isVisible());

    Button* missing = Button::create("no_such_picture", "", "", eng::TextureResType::Plist);
    EXPECT_EQ(missing->getNormalImage(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
}

TEST_F(ButtonFixture, ListenerMayRemoveTheButton) {
    button_->addTouchEventListener([this](eng::Ref*, Event type) {
        if (type == Event::ENDED) button_->removeFromParent();
    });
    eng::AutoreleasePool::shared().drain();  // the scene holds the only reference
    dispatcher()->touchBegan(1, Point(400, 240));
    dispatcher()->touchEnded(1, Point(400, 240));
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

}  // namespace
