#pragma once
// The table's tuning values that its code would otherwise spell out, each with why it is what
// it is. What the layouts or Config carry (positions, speeds, the result delay itself) stays
// there.
#include "engine/Geometry.h"

namespace tableTuning {

// The insurance offer stays open this long, then lapses as declined: time to read it and
// decide, short enough not to hold the hand up.
constexpr float kInsuranceOfferSeconds = 5.0f;

// An upward drag from the stacks this far (design points) bets every chip, a downward one from
// the bet takes it all back: farther than a tap's wobble, shorter than the way to the bet spot.
constexpr float kBetAllDragDistance = 30.0f;

// The result overlay waits Config's result delay and then a second more (frames at 60 Hz), so
// that the settled chips are seen at rest before the panel covers them.
constexpr int kResultDelayExtraFrames = 60;

// Text over the overlays and the table's panels: a cream that reads against their slate blue
// and against the felt.
constexpr eng::Color3B kOverlayTextColour(249, 236, 192);

// Card and clue rotations are kept in degrees, as the layouts give them; hit tests want radians.
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

}  // namespace tableTuning
