// Fuzz target for the menu screens' layouts: any bytes, read as a layout file with the home
// menu's, the map's and the help screen's loaders registered, put on the screen and pressed
// (every selector the screen knows, the back key and a few touches) must never crash: a
// member the layout leaves out or gives as the wrong kind of node is logged and skipped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BJKHelpScene.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "engine/Director.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace {

const char* const kSelectors[] = {
    "playPress",      "statisticsPress",  "trainingPress",      "getChipsPress",
    "helpPress",      "moreGamesPress",   "ratePress",          "musicPress",
    "shoppingPress",  "miragePress",      "caesarsPalacePress", "treasureIslandPress",
    "hardRockPress",  "mandalayBayPress", "palmsPress",         "bellagioPress",
    "potSpritePress", "lockLayerOKPress", "backPress"};

void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    // Records in memory: nothing a press stores reaches a file.
    static MemoryRecordStore records;
    static GameApplication* app = new GameApplication(GamePlatform{&records});
    app->launch();
    eng::LayoutReader::registerLoader("BJKMainScene", [] { return BJKMainScene::create(); });
    eng::LayoutReader::registerLoader("BJKMapScene", [] { return BJKMapScene::create(); });
    eng::LayoutReader::registerLoader("BJKHelpScene", [] { return BJKHelpScene::create(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Director::reset();
    if (eng::Node* root = eng::LayoutReader::readNodeGraphFromString(text, nullptr, "fuzz")) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(root);
        eng::Director::getInstance()->runWithScene(scene);
        frames(2);
        // Each press on a screen that is still showing: a press may move on to another.
        for (const char* selector : kSelectors) {
            if (eng::Director::getInstance()->getRunningScene() != scene) break;
            auto* owner = dynamic_cast<eng::LayoutOwner*>(root);
            if (auto press = owner ? owner->resolveMenuSelector(selector) : nullptr) press(nullptr);
        }
        eng::TouchDispatcher* input = eng::Director::getInstance()->getTouchDispatcher();
        input->backKey();
        for (const eng::Point& at : {eng::Point(400, 240), eng::Point(40, 440)}) {
            input->touchBegan(1, at);
            input->touchEnded(1, at);
        }
        frames(2);
    }
    eng::Director::reset();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
