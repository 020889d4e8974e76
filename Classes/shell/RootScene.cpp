#include "RootScene.h"

#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "engine/Scene.h"

eng::Scene* RootScene::scene() {
    return shell::sceneHolding(create());
}

bool RootScene::init() {
    if (!eng::Layer::init()) return false;
    if (eng::Node* home = sceneFlow::readHomeMenu()) {
        eng::Scene* inner = eng::Scene::create();
        inner->addChild(home);
        addChild(inner);
    }
    return true;
}
