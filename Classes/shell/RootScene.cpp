#include "RootScene.h"

#include "SceneFlow.h"
#include "engine/Scene.h"

eng::Scene* RootScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (RootScene* layer = create()) scene->addChild(layer);
    return scene;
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
