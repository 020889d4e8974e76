#pragma once
// The splash: the full-screen picture "default.jpg" for one second, then the root scene.
#include "engine/Layer.h"

namespace eng {
class Scene;
}

class SplashScene : public eng::Layer {
public:
    static constexpr float kShowTime = 1.0f;
    static constexpr const char* kPicture = "default.jpg";

    // A new scene holding a splash layer (empty when the layer cannot be made).
    static eng::Scene* scene();
    ENG_CREATE_FUNC(SplashScene)
    bool init() override;
    // The timer's first firing: stops it and puts the root scene on the screen.
    void runMain(float dt);

protected:
    SplashScene() = default;
};
