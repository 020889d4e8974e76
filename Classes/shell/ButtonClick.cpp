#include "ButtonClick.h"

#include "GameApplication.h"
#include "Sound.h"

namespace shell {

void playClick() {
    GameApplication* app = GameApplication::getInstance();
    if (app && app->getisMusicOn()) app->getSound()->playButtonClickSound();
}

}  // namespace shell
