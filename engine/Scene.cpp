#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
