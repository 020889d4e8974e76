#include "ScreenLeave.h"

#include "ButtonClick.h"
#include "ScreenSupport.h"
#include "engine/Director.h"

void leaveScreen(bool& busy, eng::Ref* sender, const std::function<void()>& next) {
    if (busy) return;
    busy = true;
    if (sender) shell::playClick();
    eng::Director* director = eng::Director::getInstance();
    const eng::Scene* before = director->getRunningScene();
    next();
    if (director->getRunningScene() == before) busy = false;
}
