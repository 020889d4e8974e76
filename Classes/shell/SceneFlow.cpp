#include "SceneFlow.h"

#include "BJKAchievementScene.h"
#include "BJKGamePlayScene.h"
#include "BJKGameStatsScene.h"
#include "BJKRichestScene.h"
#include "BJKStatisticsScene.h"
#include "BJKTrainingCloseLayer.h"
#include "Config.h"
#include "GameApplication.h"
#include "engine/Director.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace sceneFlow {

void show(eng::Scene* scene) {
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

eng::Scene* showLayout(const std::string& file) {
    eng::Node* root = eng::LayoutReader::readNodeGraphFromFile(file);
    if (!root) {
        eng::log("cannot open %s", file.c_str());
        return nullptr;
    }
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(root);
    show(scene);
    return scene;
}

void showHomeMenu() {
    showLayout("ccb/mainScene.ccbi");
}

void showMap() {
    showLayout("ccb/mapScene.ccbi");
}

void showTable(GAME_MODE_INDEX mode) {
    GameApplication::getInstance()->getConfig()->setCurPlayMode(mode);
    show(BJKGamePlayScene::scene());
}

void showHelp() {
    showLayout("ccb/helpScene.ccbi");
}

void showStatisticsHub() {
    showScreenLayout("ccb/StatisticsScene.ccbi", "BJKStatisticsScene",
                     [] { return BJKStatisticsScene::create(); }, {"homepage.plist"});
}

void showBrokeLayer() {
    showLayout("ccb/brokeLayer.ccbi");
}

void showTrainingSummary() {
    showScreenLayout("ccb/trainingCloseLayer.ccbi", "BJKTrainingCloseLayer",
                     [] { return BJKTrainingCloseLayer::create(); },
                     {"trainingHitAndClose.plist", "trainCupIcon.plist"});
}

// --- Training and statistics screens.

eng::Node* readScreenLayout(const std::string& file, const std::string& className,
                            const eng::LayoutReader::Factory& loader,
                            std::initializer_list<const char*> atlases) {
    for (const char* atlas : atlases)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    eng::LayoutReader::registerLoader(className, loader);
    eng::Node* root = eng::LayoutReader::readNodeGraphFromFile(file);
    if (!root) eng::log("cannot open %s", file.c_str());
    return root;
}

eng::Scene* showScreenLayout(const std::string& file, const std::string& className,
                             const eng::LayoutReader::Factory& loader,
                             std::initializer_list<const char*> atlases) {
    eng::Node* root = readScreenLayout(file, className, loader, atlases);
    if (!root) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(root);
    show(scene);
    return scene;
}

void showGameStats() {
    showScreenLayout("ccb/StatsScene.ccbi", "BJKGameStatsScene",
                     [] { return BJKGameStatsScene::create(); }, {"homepage.plist"});
}

void showRichest() {
    showScreenLayout("ccb/RichestScene.ccbi", "BJKRichestScene",
                     [] { return BJKRichestScene::create(); }, {"homepage.plist"});
}

void showAchievements() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(BJKAchievementScene::create());
    show(scene);
}

// --- End of training and statistics screens.

}  // namespace sceneFlow
