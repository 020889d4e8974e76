#pragma once
// One touch event handed from the table scene to the user's seat.
#include "engine/Geometry.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class InputState : public eng::Ref {
public:
    static InputState* create(int phase, const eng::Point& location);
    ~InputState() override;

    ENG_PROPERTY(int, touchPhase)  // 0 none or consumed, 1 began, 2 moved, 3 ended
    ENG_PROPERTY_REF(eng::Point, touchLocation)

public:
    // A chip that takes the touch consumes it, so no button under the chip reacts.
    void clear();
};
