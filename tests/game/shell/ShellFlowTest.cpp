// The game screen to screen, from the launch on: which screen follows which on what, what
// the back key does under every current-layer code, the launch and the menu music on coming
// back from the background.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BJKHelpScene.h"
#include "MenuMusicOff.h"
#include "QuitLayer.h"
#include "SceneFlow.h"
#include "ShellScreens.h"
#include "SplashScene.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace {

using Step = std::function<void(ShellScreens&)>;
using Check = std::function<bool(ShellScreens&)>;

// Whether a bitmap-font label on the screen shows `text`.
bool showsText(const std::string& text) {
    std::function<bool(eng::Node*)> in = [&](eng::Node* node) {
        auto* label = dynamic_cast<eng::LabelBMFont*>(node);
        if (label && label->getString() == text) return true;
        for (eng::Node* child : node->getChildren()) {
            if (in(child)) return true;
        }
        return false;
    };
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && in(scene);
}

bool onHome(ShellScreens& s) {
    return s.home() && !s.find<QuitLayer>() && s.config()->getCurrentLayer() == 0;
}
bool onMap(ShellScreens& s) {
    return s.map() && s.config()->getCurrentLayer() == 1 &&
           s.config()->getCurPlayMode() == GAME_MODE_NORMAL;
}
Check onTable(GAME_MODE_INDEX mode, int casino = 1) {
    return [mode, casino](ShellScreens& s) {
        return s.table() && s.config()->getCurPlayMode() == mode &&
               (mode == GAME_MODE_TRAINING || s.statistics()->getCurSelectedDesk() == casino);
    };
}

void toTable(ShellScreens& s) {
    s.tapNode(s.toMap()->getCasinoItem(1));
}
void toTrainingTable(ShellScreens& s) {
    s.tapNode(s.toHome()->gettrainingItem());
}
void toHelp(ShellScreens& s) {
    s.tapNode(s.toHome()->gethelpItem());
}

TEST(ShellFlow, EveryScreenLeadsWhereItShould) {
    struct Case {
        const char* from;
        Step reach;
        const char* trigger;
        Step act;
        const char* to;
        Check arrived;
    };
    const Step nothing = [](ShellScreens&) {};
    const std::vector<Case> cases = {
        {"launch", nothing, "one second", [](ShellScreens& s) { s.frames(60); }, "home menu",
         onHome},
        {"home menu", [](ShellScreens& s) { s.toHome(); }, "play",
         [](ShellScreens& s) { s.tapNode(s.home()->getplayItem()); }, "map", onMap},
        {"home menu", [](ShellScreens& s) { s.toHome(); }, "statistics",
         [](ShellScreens& s) { s.tapNode(s.home()->getstatisticsItem()); }, "statistics hub",
         [](ShellScreens& s) { return !s.home() && showsText("STATISTICS"); }},
        {"home menu", [](ShellScreens& s) { s.toHome(); }, "training",
         [](ShellScreens& s) { s.tapNode(s.home()->gettrainingItem()); }, "training table",
         onTable(GAME_MODE_TRAINING)},
        {"home menu", [](ShellScreens& s) { s.toHome(); }, "help",
         [](ShellScreens& s) { s.tapNode(s.home()->gethelpItem()); }, "help",
         [](ShellScreens& s) { return s.find<BJKHelpScene>() != nullptr; }},
        {"home menu", [](ShellScreens& s) { s.toHome(); }, "back key",
         [](ShellScreens& s) { s.backKey(); }, "quit layer over the home menu",
         [](ShellScreens& s) {
             auto* quit = s.find<QuitLayer>();
             return quit && quit->getParent() == s.home() && s.config()->getCurrentLayer() == 15;
         }},
        {"quit layer",
         [](ShellScreens& s) {
             s.toHome();
             s.backKey();
         },
         "exit", [](ShellScreens& s) { s.tapNode(s.find<QuitLayer>()->getexitItem()); }, "the end",
         [](ShellScreens&) { return eng::Director::getInstance()->hasEnded(); }},
        {"map, Treasure Island open",
         [](ShellScreens& s) {
             s.statistics()->setDesk_3(true);
             s.toMap();
         },
         "Treasure Island", [](ShellScreens& s) { s.tapNode(s.map()->getCasinoItem(3)); },
         "table at Treasure Island", onTable(GAME_MODE_NORMAL, 3)},
        {"map, Caesars Palace last chosen",
         [](ShellScreens& s) {
             s.statistics()->setDesk_2(true);
             s.statistics()->setCurSelectedDesk(MAP_LEVEL_CAESARS_PALACE);
             s.toMap();
         },
         "pot", [](ShellScreens& s) { s.tapNode(s.map()->getpotSprite()); },
         "table at Caesars Palace", onTable(GAME_MODE_NORMAL, 2)},
        {"map", [](ShellScreens& s) { s.toMap(); }, "back button",
         [](ShellScreens& s) { s.tapNode(s.map()->getbackItem()); }, "home menu", onHome},
        {"map", [](ShellScreens& s) { s.toMap(); }, "back key",
         [](ShellScreens& s) { s.backKey(); }, "home menu", onHome},
        {"table", toTable, "back button",
         [](ShellScreens& s) { s.tapNode(s.table()->getbackItem()); }, "map", onMap},
        {"table", toTable, "back key", [](ShellScreens& s) { s.backKey(); }, "map", onMap},
        {"training table", toTrainingTable, "back button",
         [](ShellScreens& s) { s.tapNode(s.table()->getbackItem()); }, "home menu", onHome},
        {"training table", toTrainingTable, "back key", [](ShellScreens& s) { s.backKey(); },
         "home menu", onHome},
        {"help", toHelp, "back button",
         [](ShellScreens& s) {
             s.tap(eng::Point(400, 240));  // the first touch takes the tip away
             s.tapNode(s.find<BJKHelpScene>()->getbackItem());
         },
         "home menu", onHome},
        {"help", toHelp, "back key", [](ShellScreens& s) { s.backKey(); }, "home menu", onHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " --" + c.trigger + "--> " + c.to);
        ShellScreens s;
        c.reach(s);
        s.frame();
        c.act(s);
        s.frame();
        EXPECT_TRUE(c.arrived(s));
    }
}

TEST(ShellFlow, BackKeyActsByTheCurrentLayerCode) {
    struct Case {
        int code;
        const char* showing;
        Step reach;
        Check after;
    };
    const std::vector<Case> cases = {
        {0, "home menu", [](ShellScreens& s) { s.toHome(); },
         [](ShellScreens& s) {
             return s.find<QuitLayer>() && s.config()->getCurrentLayer() == 15;
         }},
        {1, "map", [](ShellScreens& s) { s.toMap(); }, onHome},
        {2, "lock panel", [](ShellScreens& s) { s.tapNode(s.toMap()->getCasinoItem(2)); },
         [](ShellScreens& s) {
             return onMap(s) && !s.map()->getlockLayer()->isVisible() && !s.map()->getisBusy();
         }},
        {3, "table", toTable, onMap},
        {4, "unlock pop-up",
         [](ShellScreens& s) {
             toTable(s);
             s.table()->showUnLockLayer(2);
         },
         [](ShellScreens& s) {
             return s.table() && !s.table()->getunLockLayer() &&
                    s.table()->getbackItem()->isEnabled() && s.config()->getCurrentLayer() == 3;
         }},
        {6, "table help, first run",
         [](ShellScreens& s) {
             GameStatistics::saveCurrentGameStatistics("fistTimeRun", "");
             toTable(s);
         },
         [](ShellScreens& s) {
             return s.table() && !s.table()->getisHelpShown() && s.config()->getCurrentLayer() == 3;
         }},
        {15, "quit layer",
         [](ShellScreens& s) {
             s.toHome();
             s.backKey();
         },
         // One press: the quit layer closes and the home menu does not open another.
         [](ShellScreens& s) { return onHome(s) && s.home()->getplayItem()->isEnabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showing);
        ShellScreens s;
        c.reach(s);
        s.frame();
        ASSERT_EQ(s.config()->getCurrentLayer(), c.code);
        s.backKey();
        s.frame();
        EXPECT_TRUE(c.after(s));
    }
}

TEST(ShellFlow, LaunchPlaysTheStoredMusicSettingThenShowsTheSplashForOneSecond) {
    struct Case {
        const char* stored;  // "Game_Settings"; null for none
        bool music;
    } cases[] = {{nullptr, true}, {"On", true}, {"Off", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        eng::Director::reset();
        TableScreens::usePack();
        TestApplication app(eng::TimeOfDay{1700000000, 0});
        if (c.stored) GameStatistics::saveCurrentGameStatistics("Game_Settings", c.stored);
        app.audio.clear();
        ASSERT_TRUE(app.launch());
        EXPECT_EQ(app.getisMusicOn(), c.music);
        bool playing = false;
        for (const std::string& call : app.audio.calls())
            playing |= call.rfind("playBackgroundMusic", 0) == 0;
        EXPECT_EQ(playing, c.music);
        EXPECT_EQ(app.getlastInterAdTime(), 1700000000);

        auto* splash = ShellScreens::find<SplashScene>();
        ASSERT_NE(splash, nullptr);
        auto* picture = dynamic_cast<eng::Sprite*>(splash->getChildren().front());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getContentSize(), eng::Size(800, 480));
        eng::Director::getInstance()->mainLoop();
        if (c.music) TableScreens::screenshot("splash");
        for (int frame = 1; frame < 59; ++frame) eng::Director::getInstance()->mainLoop();
        EXPECT_NE(ShellScreens::find<SplashScene>(), nullptr);
        eng::Director::getInstance()->mainLoop();
        EXPECT_EQ(ShellScreens::find<SplashScene>(), nullptr);
        ASSERT_NE(ShellScreens::home(), nullptr);
        EXPECT_EQ(app.getConfig()->getCurrentLayer(), 0);
        eng::Director::reset();
    }
    ResourceManager::defaultResourceManager()->setResourceNames(nullptr);
    ResourceManager::defaultResourceManager()->setItemPositions(nullptr);
}

// A screen that keeps the menu music off, as the broke layer and the training pop-ups are.
class QuietScreen : public eng::Layer, public MenuMusicOff {
public:
    ENG_CREATE_FUNC(QuietScreen)
};

TEST(ShellFlow, ComingBackPlaysTheMenuMusicOnlyOnTheMenus) {
    struct Case {
        const char* showing;
        Step reach;
        bool music;
    };
    const std::vector<Case> cases = {
        {"home menu", [](ShellScreens& s) { s.toHome(); }, true},
        {"map", [](ShellScreens& s) { s.toMap(); }, true},
        {"table", toTable, false},
        {"training table", toTrainingTable, false},
        {"broke layer", [](ShellScreens&) { sceneFlow::showBrokeLayer(); }, false},
        {"broke layer or training pop-up",
         [](ShellScreens&) {
             eng::Scene* scene = eng::Scene::create();
             scene->addChild(QuietScreen::create());
             eng::Director::getInstance()->replaceScene(scene);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showing);
        ShellScreens s;
        c.reach(s);
        s.frame();
        s.app().enterBackground();
        s.app().audio.clear();
        s.app().enterForeground();
        EXPECT_EQ(s.musicStarted(), c.music);
    }
}

}  // namespace
