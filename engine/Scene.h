#pragma once
// The root of what the director shows: a node of the design size whose bottom-left corner
// sits at its position.
#include "engine/Node.h"

namespace eng {

class Scene : public Node {
public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace eng
