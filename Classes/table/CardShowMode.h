#pragma once
// One card layout slot of a seat: where the n-th card of a hand lands and how it is turned.
#include "engine/Geometry.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class CardShowMode : public eng::Ref {
public:
    CardShowMode() = default;
    CardShowMode(const eng::Point& position, float rotation);
    static CardShowMode* create(const eng::Point& position, float rotation);
    ~CardShowMode() override;

    ENG_PROPERTY_REF(eng::Point, position)
    ENG_PROPERTY(float, rotation)  // degrees, the card sprite's rotation
};
