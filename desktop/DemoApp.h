#pragma once
// A small scene that exercises the engine layer before the game exists: an atlas sprite, both
// label kinds, a menu, an action sequence and a touch listener.
#include "engine/Application.h"

namespace desktop {

class DemoApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace desktop
