#include "ScreenSupport.h"

#include "GameApplication.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace screenSupport {

void playClick() {
    GameApplication* app = GameApplication::getInstance();
    if (app->getisMusicOn()) app->getSound()->playButtonClickSound();
}

void leave(bool& leaving, eng::Ref* sender, const std::function<void()>& next) {
    if (leaving) return;
    leaving = true;
    if (sender) playClick();
    eng::Director* director = eng::Director::getInstance();
    const eng::Scene* before = director->getRunningScene();
    next();
    if (director->getRunningScene() == before) leaving = false;
}

std::string imageName(const std::string& key) {
    eng::String* name = ResourceManager::defaultResourceManager()->getImageName(key);
    if (!name || name->length() == 0) {
        eng::log("no picture for %s", key.c_str());
        return "";
    }
    return name->getString();
}

eng::Point itemPosition(const std::string& key) {
    return ResourceManager::defaultResourceManager()->getItemPosition(key);
}

}  // namespace screenSupport
