#pragma once
// The game from its launch on, headless on the real asset pack: a test application (records
// in memory, recording audio and host) launched as the runner launches it, frames stepped,
// touches and the back key fed, nodes found on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BJKGamePlayScene.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "Config.h"
#include "GameStatistics.h"
#include "TableScreens.h"
#include "TestApplication.h"
#include "TouchProbes.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

class ShellScreens {
public:
    // Launched: the splash is on the screen.
    ShellScreens() {
        eng::Director::reset();
        TableScreens::usePack();
        Config::setRandomSeed(7);
        app_ = std::make_unique<TestApplication>(eng::TimeOfDay{1700000000, 0});
        GameStatistics::saveCurrentGameStatistics("fistTimeRun", "notFirst");
        app_->launch();
    }
    ~ShellScreens() {
        eng::Director::reset();
        app_.reset();
        eng::AutoreleasePool::shared().drain();
        ResourceManager::defaultResourceManager()->setResourceNames(nullptr);
        ResourceManager::defaultResourceManager()->setItemPositions(nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({""});
    }

    TestApplication& app() { return *app_; }
    Config* config() { return app_->getConfig(); }
    GameStatistics* statistics() { return app_->getGameStatistics(); }

    void frame() { eng::Director::getInstance()->mainLoop(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) frame();
        return done();
    }

    // The screen or overlay of class T, or null.
    template <class T>
    static T* find() {
        return probes::findOnScreen<T>();
    }
    static BJKGamePlayScene* table() { return find<BJKGamePlayScene>(); }
    static BJKMainScene* home() { return find<BJKMainScene>(); }
    static BJKMapScene* map() { return find<BJKMapScene>(); }

    // From the launch: past the splash to the home menu.
    BJKMainScene* toHome() {
        runUntil([] { return home() != nullptr; }, 61);
        return home();
    }
    // From the home menu: the map by its play button.
    BJKMapScene* toMap() {
        if (BJKMainScene* h = toHome()) tapNode(h->getplayItem());
        return map();
    }

    void tap(const eng::Point& at) { probes::tapAt(at); }
    // A tap on the centre of a node, where the player sees it.
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        probes::tapNode(node);
    }
    void backKey() { eng::Director::getInstance()->getTouchDispatcher()->backKey(); }

    bool musicStarted() const {
        for (const std::string& call : app_->audio.calls()) {
            if (call.rfind("playBackgroundMusic", 0) == 0) return true;
        }
        return false;
    }

private:
    std::unique_ptr<TestApplication> app_;
};
