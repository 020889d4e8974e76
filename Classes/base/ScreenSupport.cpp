/*
 * Looks up names and points through the shared resource manager and puts a layer into a scene. A
 * missing name becomes an empty string, which showFrame tests so that a sprite keeps its current
 * frame when the key has no entry.
 */
#include "ScreenSupport.h"

#include "ResourceManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace shell {

std::string imageName(const std::string& key) {
    eng::String* name = ResourceManager::defaultResourceManager()->getImageName(key);
    return name ? name->getString() : std::string();
}

eng::Point itemPosition(const std::string& key) {
    return ResourceManager::defaultResourceManager()->getItemPosition(key);
}

void showFrame(eng::Node* node, const std::string& key) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    const std::string name = imageName(key);
    if (sprite && !name.empty()) sprite->setSpriteFrame(name);
}

eng::Scene* sceneHolding(eng::Node* layer) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

}  // namespace shell
