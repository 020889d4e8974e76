#include "SceneFlow.h"

#include "BJKBrokeLayer.h"
#include "BJKGamePlayScene.h"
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
    showLayout("ccb/StatisticsScene.ccbi");
}

void showBrokeLayer() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("homepage.plist");
    eng::LayoutReader::registerLoader("BJKBrokeLayer", [] { return BJKBrokeLayer::create(); });
    showLayout("ccb/brokeLayer.ccbi");
}

void showTrainingSummary() {
    showLayout("ccb/trainingCloseLayer.ccbi");
}

}  // namespace sceneFlow
