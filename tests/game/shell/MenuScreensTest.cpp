// The home menu, its exit confirmation and the help screen on the real layouts: what each
// shows, what each button does, and what a damaged layout leaves of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BJKHelpScene.h"
#include "BuildSettings.h"
#include "QuitLayer.h"
#include "ScreenSupport.h"
#include "ShellScreens.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrameCache.h"

namespace {

bool hostCalled(ShellScreens& s, const std::string& call) {
    for (const std::string& c : s.app().host.calls()) {
        if (c == call) return true;
    }
    return false;
}

int effectsOf(ShellScreens& s, const std::string& file) {
    int n = 0;
    for (const std::string& call : s.app().audio.calls())
        n += call.rfind("playEffect ", 0) == 0 && call.find(file) != std::string::npos;
    return n;
}

const char* const kClick = "/button_click.wav";

TEST(HomeMenu, ShowsTheChipsTheMusicSwitchAndTheSparkle) {
    ShellScreens s;
    s.statistics()->setCash(1234);
    BJKMainScene* home = s.toHome();
    ASSERT_NE(home, nullptr);
    for (eng::Node* member : std::vector<eng::Node*>{
             home->getchipsLabel(), home->getchipsFlashSprite(), home->getplayItem(),
             home->getstatisticsItem(), home->gettrainingItem(), home->getgetChipsItem(),
             home->gethelpItem(), home->getmoreGamesItem(), home->getrateItem(),
             home->getmusicItem(), home->getshoppingItem(), home->getnumberGiftsLabel(),
             home->getnumberGiftsSprite()}) {
        EXPECT_NE(member, nullptr);
    }
    EXPECT_EQ(home->getchipsLabel()->getString(), "1234");
    EXPECT_FALSE(home->getmusicItem()->isSelected());
    EXPECT_FALSE(home->getnumberGiftsSprite()->isVisible());
    EXPECT_TRUE(hostCalled(s, "getGoodsItemNumber"));

    // The sparkle shows its second frame for a tenth of a second, then runs back.
    eng::Sprite* sparkle = home->getchipsFlashSprite();
    eng::SpriteFrame* second = eng::SpriteFrameCache::getInstance()->spriteFrameByName(
        shell::imageName("homepage_flash_getchips2_normal"));
    bool shown = false;
    for (int i = 0; i < 12; ++i) {
        s.frame();
        shown |= sparkle->isFrameDisplayed(second);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(sparkle->getNumberOfRunningActions(), 1u);
    TableScreens::screenshot("home_menu");
}

TEST(HomeMenu, RefreshShowsCreditedChipsAndTheGiftCount) {
    struct Case {
        int gifts;
        bool badge;
    } cases[] = {{0, false}, {-2, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gifts);
        ShellScreens s;
        BJKMainScene* home = s.toHome();
        s.statistics()->setCash(777);
        s.app().setisChipsUpdated(1);
        s.app().setgoodsItemNumber(c.gifts);
        s.frames(30);  // the refresh runs every half second
        EXPECT_EQ(home->getchipsLabel()->getString(), "777");
        EXPECT_EQ(s.app().getisChipsUpdated(), 0);
        EXPECT_EQ(home->getnumberGiftsSprite()->isVisible(), c.badge);
        EXPECT_EQ(home->getnumberGiftsLabel()->isVisible(), c.badge);
        EXPECT_EQ(home->getisGiftsShown(), c.badge);
        if (c.badge) {
            EXPECT_EQ(home->getnumberGiftsLabel()->getString(), "3");
        }
    }
}

TEST(HomeMenu, ButtonsAskTheHost) {
    struct Case {
        const char* button;
        std::function<eng::Node*(BJKMainScene*)> item;
        const char* call;
        bool stopsMusic;
    } cases[] = {
        {"get chips", [](BJKMainScene* h) { return h->getgetChipsItem(); }, "buyChips", true},
        {"shop", [](BJKMainScene* h) { return h->getshoppingItem(); }, "startCoinCarAct", false},
        {"more games", [](BJKMainScene* h) { return h->getmoreGamesItem(); }, "moreGame", false},
        {"rate", [](BJKMainScene* h) { return h->getrateItem(); }, "rate", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ShellScreens s;
        BJKMainScene* home = s.toHome();
        s.app().audio.clear();
        s.tapNode(c.item(home));
        EXPECT_TRUE(hostCalled(s, c.call));
        EXPECT_EQ(effectsOf(s, kClick), 1);
        bool stopped = false;
        for (const std::string& call : s.app().audio.calls())
            stopped |= call == "stopBackgroundMusic";
        EXPECT_EQ(stopped, c.stopsMusic);
    }
}

TEST(HomeMenu, MusicButtonSwitchesTheMusicAndClicksOnlyWhenTurningItOn) {
    ShellScreens s;
    BJKMainScene* home = s.toHome();
    s.app().audio.clear();
    s.tapNode(home->getmusicItem());
    EXPECT_FALSE(s.app().getisMusicOn());
    EXPECT_TRUE(home->getmusicItem()->isSelected());
    EXPECT_EQ(effectsOf(s, kClick), 0);
    EXPECT_EQ(s.app().audio.calls().back(), "pauseBackgroundMusic");

    s.app().audio.clear();
    s.tapNode(home->getmusicItem());
    EXPECT_TRUE(s.app().getisMusicOn());
    EXPECT_FALSE(home->getmusicItem()->isSelected());
    EXPECT_EQ(effectsOf(s, kClick), 1);
    EXPECT_TRUE(s.musicStarted());

    // With the music off the buttons are silent and the next home menu shows the switch off.
    s.tapNode(home->getmusicItem());
    s.tapNode(home->gethelpItem());
    s.frame();
    s.app().audio.clear();
    s.backKey();
    s.frame();
    ASSERT_NE(s.home(), nullptr);
    EXPECT_TRUE(s.home()->getmusicItem()->isSelected());
    EXPECT_EQ(effectsOf(s, kClick), 0);
    EXPECT_FALSE(s.musicStarted());
}

TEST(HomeMenu, TrainingPressedTwiceStartsOneTable) {
    ShellScreens s;
    eng::RefPtr<BJKMainScene> home(s.toHome());
    home->trainingPress(nullptr);
    eng::Scene* first = eng::Director::getInstance()->getRunningScene();
    home->trainingPress(nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), first);
    EXPECT_NE(s.table(), nullptr);
}

// The four inputs of the exit confirmation, each on a home menu whose quit layer is held by
// nothing but its parent, as in play.
TEST(QuitLayer, EachInputClosesItOrEndsTheGame) {
    const std::string storePage = std::string(BJ_STORE_PAGE_PREFIX) + "com.feltroom.poker";
    struct Case {
        const char* input;
        std::function<void(ShellScreens&, QuitLayer*)> press;
        bool ends;
        bool opensStore;
    } cases[] = {
        {"exit", [](ShellScreens& s, QuitLayer* q) { s.tapNode(q->getexitItem()); }, true, false},
        {"cancel", [](ShellScreens& s, QuitLayer* q) { s.tapNode(q->getcancelItem()); }, false,
         false},
        {"back key", [](ShellScreens& s, QuitLayer*) { s.backKey(); }, false, false},
        {"try", [](ShellScreens& s, QuitLayer* q) { s.tapNode(q->gettryItem()); }, false, true},
        // The lower part of the picture lies over the play button.
        {"touch on the picture",
         [](ShellScreens& s, QuitLayer* q) {
             const eng::Rect box = q->getpromoSprite()->boundingBox();
             s.tap(eng::Point(box.getMidX(), box.getMinY() + 8));
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ShellScreens s;
        BJKMainScene* home = s.toHome();
        s.backKey();
        s.frame();
        auto* quit = s.find<QuitLayer>();
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(quit->getDelegate(), home);
        EXPECT_EQ(quit->getReferenceCount(), 1u);
        EXPECT_FALSE(home->getplayItem()->isEnabled());
        EXPECT_TRUE(home->getshoppingItem()->isEnabled());
        if (c.input == std::string("exit")) TableScreens::screenshot("quit_layer");
        s.app().host.clearCalls();

        c.press(s, quit);
        s.frame();
        EXPECT_EQ(eng::Director::getInstance()->hasEnded(), c.ends);
        EXPECT_EQ(hostCalled(s, "setRecommend " + storePage), c.opensStore);
        EXPECT_EQ(s.home(), home);  // nothing behind took the input
        if (c.ends) continue;
        EXPECT_EQ(s.find<QuitLayer>(), nullptr);
        EXPECT_EQ(s.config()->getCurrentLayer(), 0);
        EXPECT_TRUE(home->getplayItem()->isEnabled());
    }
}

TEST(HelpScreen, ShowsTheVersionAndTheTipUntilTheFirstTouch) {
    struct Case {
        const char* answer;  // the host's version name; null when it has none
        const char* shown;
    } cases[] = {{"2.5.0", "V2.5.0"}, {nullptr, "V"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ShellScreens s;
        if (c.answer) s.app().host.setAnswer("getVersionName", c.answer);
        s.tapNode(s.toHome()->gethelpItem());
        s.frame();
        auto* help = s.find<BJKHelpScene>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getversionLabel()->getString(), c.shown);
        EXPECT_TRUE(help->gethelpTiplayer()->isVisible());
        EXPECT_FALSE(help->getbackItem()->isVisible());
        if (c.answer) TableScreens::screenshot("help");

        // The first touch, even on the text, takes the tip away; the text then scrolls.
        s.tap(eng::Point(400, 240));
        EXPECT_FALSE(help->gethelpTiplayer()->isVisible());
        EXPECT_TRUE(help->getbackItem()->isVisible());
        EXPECT_TRUE(help->getscrolllayer()->isTouchEnabled());
        EXPECT_EQ(s.find<BJKHelpScene>(), help);
        if (!c.answer) continue;
        s.frame();
        TableScreens::screenshot("help-top");
        eng::ScrollView* text = help->getscrolllayer();
        text->setContentOffset(text->maxContainerOffset());
        s.frame();
        TableScreens::screenshot("help-bottom");
        // The version sits in the last page's corner and scrolls with the rules, so that no
        // rule passes under it.
        eng::Node* version = help->getversionLabel();
        auto onScreen = [version] {
            return version->getParent()->convertToWorldSpace(version->getPosition());
        };
        const eng::Point atBottom = onScreen();
        const eng::Point halfway = (text->minContainerOffset() + text->maxContainerOffset()) * 0.5f;
        text->setContentOffset(halfway);
        s.frame();
        TableScreens::screenshot("help-scrolling");
        EXPECT_FLOAT_EQ(atBottom.y - onScreen().y, text->maxContainerOffset().y - halfway.y);
    }
}

// Layouts that leave out every member, or give members of the wrong kind: each screen logs
// them and goes on without them, and every press and the back key still do their part.
TEST(MenuScreens, LayoutsWithoutTheirMembersLogAndWork) {
    struct Case {
        const char* layout;
        std::function<void(eng::Node*)> press;
    } cases[] = {
        {"Layer class=BJKMainScene\n  Sprite member=playItem\n",
         [](eng::Node* n) {
             auto* home = static_cast<BJKMainScene*>(n);
             home->musicPress(nullptr);
             home->musicPress(nullptr);
             home->refresh(0);
             home->setBtnTouchEnble(false);
             home->getChipsPress(nullptr);
         }},
        {"Layer class=BJKMapScene\n  LabelBMFont member=lockLayer\n",
         [](eng::Node* n) {
             auto* map = static_cast<BJKMapScene*>(n);
             map->caesarsPalacePress(nullptr);
             map->lockLayerOKPress(nullptr);
             map->setMenuIsEnable(false);
         }},
        {"Layer class=BJKHelpScene\n  Sprite member=scrolllayer\n",
         [](eng::Node* n) { static_cast<eng::Layer*>(n)->onTouchBegan(nullptr); }},
    };
    eng::LayoutReader::registerLoader("BJKMapScene", [] { return BJKMapScene::create(); });
    eng::LayoutReader::registerLoader("BJKHelpScene", [] { return BJKHelpScene::create(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ShellScreens s;
        s.toHome();
        s.statistics()->setDesk_7(true);
        s.statistics()->setCurSelectedDesk(static_cast<MAP_LEVEL_INDEX>(9));
        std::vector<std::string> lines;
        eng::LogSink previous = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
        eng::Node* node =
            eng::LayoutReader::readNodeGraphFromString(std::string("layout 1\n") + c.layout);
        ASSERT_NE(node, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(node);
        eng::Director::getInstance()->replaceScene(scene);
        s.frames(3);
        c.press(node);
        s.backKey();
        s.frames(3);
        eng::setLogSink(previous);
        bool wrongKind = false, missing = false;
        for (const std::string& l : lines) {
            wrongKind |= l.find("is not of its kind") != std::string::npos;
            missing |= l.find("the layout gives no") != std::string::npos;
        }
        EXPECT_TRUE(wrongKind);
        EXPECT_TRUE(missing);
    }
}

}  // namespace
