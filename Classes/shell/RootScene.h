#pragma once
// The scene the splash hands over to at launch: it reads the home menu's layout
// ("ccb/mainScene.ccbi") into a scene of its own, held by the root layer. Every later return
// to the home menu builds a new home menu scene instead.
#include "engine/Layer.h"

namespace eng {
class Scene;
}

class RootScene : public eng::Layer {
public:
    // A new scene holding a root layer (empty when the layer cannot be made).
    static eng::Scene* scene();
    ENG_CREATE_FUNC(RootScene)
    // A layout that yields no node leaves the root layer empty.
    bool init() override;

protected:
    RootScene() = default;
};
