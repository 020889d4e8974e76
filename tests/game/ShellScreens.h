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

    // The first node of class T in the running scene (depth first), or null.
    template <class T>
    static T* find() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? findIn<T>(scene) : nullptr;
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

    void tap(const eng::Point& at) {
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(1, at);
        touches->touchEnded(1, at);
    }
    // A tap on the centre of a node, where the player sees it.
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2)));
    }
    void backKey() { eng::Director::getInstance()->getTouchDispatcher()->backKey(); }

    bool musicStarted() const {
        for (const std::string& call : app_->audio.calls()) {
            if (call.rfind("playBackgroundMusic", 0) == 0) return true;
        }
        return false;
    }

private:
    template <class T>
    static T* findIn(eng::Node* node) {
        if (auto* found = dynamic_cast<T*>(node)) return found;
        for (eng::Node* child : node->getChildren()) {
            if (T* found = findIn<T>(child)) return found;
        }
        return nullptr;
    }

    std::unique_ptr<TestApplication> app_;
};
