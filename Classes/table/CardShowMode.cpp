#include "CardShowMode.h"

CardShowMode::CardShowMode(const eng::Point& p, float r) {
    position = p;
    rotation = r;
}

CardShowMode* CardShowMode::create(const eng::Point& position, float rotation) {
    auto* mode = new CardShowMode(position, rotation);
    mode->autorelease();
    return mode;
}

CardShowMode::~CardShowMode() = default;
