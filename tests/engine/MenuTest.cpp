#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace {

using eng::Director;
using eng::Menu;
using eng::MenuItemSprite;
using eng::Node;
using eng::Point;
using eng::Size;

Node* picture(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

// A running scene, a touch listener on a node behind everything, and tap helpers.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene_ = eng::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        behind_ = Node::create();
        scene_->addChild(behind_, -10);
        auto* listener = eng::TouchListener::create();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](eng::Touch*) {
            ++behindTouches_;
            return true;
        };
        dispatcher()->addTouchListener(listener, behind_);
    }
    void TearDown() override {
        Director::reset();
        eng::AutoreleasePool::shared().drain();
    }
    static eng::TouchDispatcher* dispatcher() {
        return Director::getInstance()->getTouchDispatcher();
    }
    // An item of 100 x 50 centred at `at`, recording its activations into `activated_`.
    MenuItemSprite* item(const std::string& name, Point at) {
        MenuItemSprite* it =
            MenuItemSprite::create(picture(100, 50), picture(100, 50), picture(100, 50),
                                   [this, name](eng::Ref*) { activated_.push_back(name); });
        it->setPosition(at);
        return it;
    }
    void tap(Point at) {
        dispatcher()->touchBegan(1, at);
        dispatcher()->touchEnded(1, at);
    }

    eng::Scene* scene_ = nullptr;
    Node* behind_ = nullptr;
    int behindTouches_ = 0;
    std::vector<std::string> activated_;
};

TEST_F(MenuFixture, TapSelectsWhileHeldAndActivatesOnRelease) {
    MenuItemSprite* play = item("play", Point(400, 240));
    Menu* menu = Menu::createWithItems({play});
    scene_->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    EXPECT_EQ(menu->getContentSize(), Director::getInstance()->getWinSize());

    dispatcher()->touchBegan(1, Point(420, 250));
    EXPECT_TRUE(play->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), play);
    EXPECT_TRUE(play->getSelectedImage()->isVisible());
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    EXPECT_TRUE(activated_.empty());

    dispatcher()->touchEnded(1, Point(420, 250));
    EXPECT_EQ(activated_, std::vector<std::string>{"play"});
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(play->getNormalImage()->isVisible());
    EXPECT_EQ(behindTouches_, 0);
}

TEST_F(MenuFixture, OnlyAReleaseOnTheSelectedItemActivates) {
    struct Case {
        const char* name;
        std::vector<Point> path;  // began, moved..., ended
        std::vector<std::string> activated;
    };
    const Point a(200, 240), b(600, 240), away(400, 400);
    const std::vector<Case> cases = {
        {"drag off", {a, away, away}, {}},
        {"off and back", {a, away, a, a}, {"a"}},
        {"onto another item", {a, b, b}, {"b"}},
        {"release elsewhere without a move", {a, away}, {}},
    };
    Menu* menu = Menu::createWithItems({item("a", a), item("b", b)});
    scene_->addChild(menu);
    for (const auto& c : cases) {
        activated_.clear();
        dispatcher()->touchBegan(1, c.path.front());
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) dispatcher()->touchMoved(1, c.path[i]);
        dispatcher()->touchEnded(1, c.path.back());
        EXPECT_EQ(activated_, c.activated) << c.name;
        EXPECT_EQ(menu->getSelectedItem(), nullptr) << c.name;
    }

    activated_.clear();
    dispatcher()->touchBegan(1, a);
    dispatcher()->touchCancelled(1, a);
    dispatcher()->touchEnded(1, a);
    EXPECT_TRUE(activated_.empty());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuFixture, TouchesTheMenuCannotUseReachTheLayerBehind) {
    struct Case {
        const char* name;
        void (*prepare)(Menu*, MenuItemSprite*);
        Point at;
    };
    const Point on(400, 240);
    const std::vector<Case> cases = {
        {"disabled menu", [](Menu* m, MenuItemSprite*) { m->setEnabled(false); }, on},
        {"disabled item", [](Menu*, MenuItemSprite* i) { i->setEnabled(false); }, on},
        {"hidden item", [](Menu*, MenuItemSprite* i) { i->setVisible(false); }, on},
        {"hidden menu", [](Menu* m, MenuItemSprite*) { m->setVisible(false); }, on},
        {"no item there", [](Menu*, MenuItemSprite*) {}, Point(10, 10)},
    };
    for (const auto& c : cases) {
        activated_.clear();
        behindTouches_ = 0;
        MenuItemSprite* it = item("it", on);
        Menu* menu = Menu::createWithItems({it});
        scene_->addChild(menu);
        c.prepare(menu, it);
        tap(c.at);
        EXPECT_TRUE(activated_.empty()) << c.name;
        EXPECT_FALSE(it->isSelected()) << c.name;
        EXPECT_EQ(behindTouches_, 1) << c.name;
        menu->removeFromParent();
    }
}

TEST_F(MenuFixture, DisabledItemShowsItsDisabledPictureAndDoesNotActivate) {
    MenuItemSprite* it = item("it", Point(400, 240));
    it->setEnabled(false);
    EXPECT_TRUE(it->getDisabledImage()->isVisible());
    EXPECT_FALSE(it->getNormalImage()->isVisible());
    it->activate();
    EXPECT_TRUE(activated_.empty());
    it->setEnabled(true);
    EXPECT_TRUE(it->getNormalImage()->isVisible());
}

TEST_F(MenuFixture, FrontMenuWinsWhereMenusOverlap) {
    const Point at(400, 240);
    Menu* back = Menu::createWithItems({item("back", at)});
    MenuItemSprite* frontItem = item("front", at);
    Menu* front = Menu::createWithItems({frontItem});
    // Added first but drawn above: drawing order, not arrival, decides.
    scene_->addChild(front, 2);
    scene_->addChild(back, 1);
    tap(at);
    EXPECT_EQ(activated_, std::vector<std::string>{"front"});

    activated_.clear();
    frontItem->setEnabled(false);
    tap(at);
    EXPECT_EQ(activated_, std::vector<std::string>{"back"});
    EXPECT_EQ(behindTouches_, 0);
}

TEST_F(MenuFixture, OverlappingItemsInOneMenuGiveTheTouchToTheFrontOne) {
    Menu* menu = Menu::createWithItems({item("low", Point(400, 240))});
    menu->addChild(item("high", Point(430, 240)), 5);
    menu->addChild(item("middle", Point(415, 240)), 1);
    scene_->addChild(menu);
    tap(Point(415, 240));
    EXPECT_EQ(activated_, std::vector<std::string>{"high"});
}

TEST_F(MenuFixture, ImageItemsComeFromFramesOrFilesAndLeaveOutMissingPictures) {
    const std::string file = ::testing::TempDir() + "menu_test_item.png";
    ASSERT_TRUE(eng::Image(64, 32, eng::Color4B(255, 0, 0, 255)).savePng(file));
    auto* texture = eng::Texture2D::createWithImage(eng::Image(90, 30));
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 90, 30)), "item_frame");

    eng::MenuItemImage* fromFile = eng::MenuItemImage::create(file, "no_such_file.png");
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::FileUtils::getInstance()->removeFile(file);
    ASSERT_NE(fromFile->getNormalImage(), nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(64, 32));
    EXPECT_EQ(fromFile->getSelectedImage(), nullptr);

    eng::MenuItemImage* twoFrames =
        eng::MenuItemImage::createWithFrames("item_frame", "item_frame", [](eng::Ref*) {});
    EXPECT_NE(twoFrames->getSelectedImage(), nullptr);
    EXPECT_EQ(twoFrames->getDisabledImage(), nullptr);
    eng::MenuItemImage* fromFrames =
        eng::MenuItemImage::createWithFrames("item_frame", "no_such_frame", "item_frame");
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(fromFrames->getContentSize(), Size(90, 30));
    EXPECT_EQ(fromFrames->getSelectedImage(), nullptr);
    fromFrames->selected();  // the normal picture stands in for the missing one
    EXPECT_TRUE(fromFrames->getNormalImage()->isVisible());
    fromFrames->unselected();
    fromFrames->setEnabled(false);
    EXPECT_TRUE(fromFrames->getDisabledImage()->isVisible());
    EXPECT_FALSE(fromFrames->getNormalImage()->isVisible());
}

TEST_F(MenuFixture, CallbackMayRemoveTheMenu) {
    Menu* menu = Menu::create();
    menu->addChild(MenuItemSprite::create(picture(100, 50), nullptr, nullptr,
                                          [&](eng::Ref*) { menu->removeFromParent(); }));
    menu->getChildren().front()->setPosition(Point(400, 240));
    scene_->addChild(menu);
    eng::AutoreleasePool::shared().drain();  // the scene now holds the only reference
    tap(Point(400, 240));
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // only the node behind
    tap(Point(400, 240));
    EXPECT_EQ(behindTouches_, 1);
}

TEST_F(MenuFixture, ItemsOfAMenuOffScreenTakeNoTouches) {
    Menu* menu = Menu::createWithItems({item("it", Point(400, 240))});
    menu->retain();
    scene_->addChild(menu);
    menu->removeFromParent();
    tap(Point(400, 240));
    scene_->addChild(menu);
    tap(Point(400, 240));
    menu->release();
    EXPECT_EQ(activated_, std::vector<std::string>{"it"});
    EXPECT_EQ(behindTouches_, 1);
}

}  // namespace
