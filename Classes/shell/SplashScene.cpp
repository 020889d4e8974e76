#include "SplashScene.h"

#include "GameApplication.h"
#include "RootScene.h"
#include "SceneFlow.h"
#include "ScreenSupport.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

eng::Scene* SplashScene::scene() {
    return shell::sceneHolding(create());
}

bool SplashScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* picture = eng::Sprite::create(kPicture);
    if (picture) {
        picture->setPosition(eng::Point(win.width / 2, win.height / 2));
        addChild(picture);
    }
    GameApplication::getInstance()->showOrCloseAdMob(false, ADMOD_POS_0);
    // The splash's second is idle: the next screens' pictures are decoded meanwhile, from a
    // frame after the first, which shows the splash without waiting for any of them.
    sceneFlow::decodeAheadFromSplash();
    schedule(
        "runMain", [this](float dt) { runMain(dt); }, kShowTime);
    return true;
}

void SplashScene::runMain(float) {
    unschedule("runMain");
    sceneFlow::show(RootScene::scene());
}
