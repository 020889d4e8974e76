#include "SceneFlow.h"

#include <initializer_list>

#include "BJKAchievementScene.h"
#include "BJKBrokeLayer.h"
#include "BJKGamePlayScene.h"
#include "BJKGameStatsScene.h"
#include "BJKHelpScene.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "BJKRichestScene.h"
#include "BJKStatisticsScene.h"
#include "BJKTrainingCloseLayer.h"
#include "BJKTrainingHintLayer.h"
#include "Config.h"
#include "GameApplication.h"
#include "SplashScene.h"
#include "engine/Director.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr std::initializer_list<const char*> kHomeMenuAtlases = {"homepage.plist",
                                                                 "homepageGetChips.plist"};
constexpr std::initializer_list<const char*> kMapAtlases = {"mapItem.plist"};

void loadAtlases(std::initializer_list<const char*> atlases) {
    for (const char* atlas : atlases)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
}

// A layout file read into a new node; null, logged, when it yields none.
eng::Node* readLayout(const char* file) {
    eng::Node* root = eng::LayoutReader::readNodeGraphFromFile(file);
    if (!root) eng::log("cannot open %s", file);
    return root;
}

// Registers the loader of a layout screen under its class name.
template <class Screen>
void registerScreen(const char* className) {
    eng::LayoutReader::registerLoader(className, [] { return Screen::create(); });
}

}  // namespace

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
    eng::Node* root = readLayout(file.c_str());
    if (!root) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(root);
    show(scene);
    return scene;
}

void showHomeMenu() {
    if (eng::Node* home = readHomeMenu()) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(home);
        show(scene);
    }
}

void showMap() {
    loadAtlases(kMapAtlases);
    registerScreen<BJKMapScene>("BJKMapScene");
    showLayout("ccb/mapScene.ccbi");
}

void showTable(GAME_MODE_INDEX mode) {
    GameApplication::getInstance()->getConfig()->setCurPlayMode(mode);
    show(BJKGamePlayScene::scene());
}

void showHelp() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKHelpScene>("BJKHelpScene");
    showLayout("ccb/helpScene.ccbi");
}

void showStatisticsHub() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKStatisticsScene>("BJKStatisticsScene");
    showLayout("ccb/StatisticsScene.ccbi");
}

void showBrokeLayer() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKBrokeLayer>("BJKBrokeLayer");
    showLayout("ccb/brokeLayer.ccbi");
}

void showTrainingSummary() {
    loadAtlases({"trainingHitAndClose.plist", "trainCupIcon.plist"});
    registerScreen<BJKTrainingCloseLayer>("BJKTrainingCloseLayer");
    showLayout("ccb/trainingCloseLayer.ccbi");
}

void showSplash() {
    show(SplashScene::scene());
}

std::vector<std::string> launchAtlases() {
    std::vector<std::string> atlases(kHomeMenuAtlases.begin(), kHomeMenuAtlases.end());
    atlases.insert(atlases.end(), kMapAtlases.begin(), kMapAtlases.end());
    const int desk = GameApplication::getInstance()->getGameStatistics()->getCurSelectedDesk();
    for (const std::string& atlas : BJKGamePlayScene::atlasFiles(true, desk))
        atlases.push_back(atlas);
    return atlases;
}

eng::Node* readHomeMenu() {
    loadAtlases(kHomeMenuAtlases);
    registerScreen<BJKMainScene>("BJKMainScene");
    return readLayout("ccb/mainScene.ccbi");
}

eng::Node* readTrainingHint() {
    loadAtlases({"trainingHitAndClose.plist"});
    registerScreen<BJKTrainingHintLayer>("BJKTrainingHintLayer");
    return readLayout("ccb/trainingHitLayer.ccbi");
}

void showGameStats() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKGameStatsScene>("BJKGameStatsScene");
    showLayout("ccb/StatsScene.ccbi");
}

void showRichest() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKRichestScene>("BJKRichestScene");
    showLayout("ccb/RichestScene.ccbi");
}

void showAchievements() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(BJKAchievementScene::create());
    show(scene);
}

}  // namespace sceneFlow
