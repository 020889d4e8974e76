#include "InputState.h"

InputState* InputState::create(int phase, const eng::Point& location) {
    auto* input = new InputState();
    input->touchPhase = phase;
    input->touchLocation = location;
    input->autorelease();
    return input;
}

InputState::~InputState() = default;

void InputState::clear() {
    touchPhase = 0;
    touchLocation = eng::Point();
}
