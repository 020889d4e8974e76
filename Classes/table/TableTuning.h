#pragma once
// The table's tuning values that its code would otherwise spell out, each with why it is what
// it is. What the layouts or Config carry (positions, speeds, the result delay itself) stays
// there; the offsets below place what the code adds to a layout beside a position the layout
// gives (design points, y up).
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

// --- The result overlay, from the item positions of its panel.

// The day's figure hangs this far below its position, and TODAY stands this far above it,
// just over the top of the largest figure (105 points) and under the panel's top edge.
constexpr eng::Point kTodayFigureOffset(0, -8);
constexpr eng::Point kTodayCaptionOffset(0, 52);
// The gap between the right edge of the day's figure and the $ sign: room for the italic
// figure's lean to the right.
constexpr float kTodayMoneyGap = 18;
// An insurance taken is told on a line under the hand's badge and amount: one line of the
// amount's font down, and right so that it stands under both of them.
constexpr eng::Point kInsuranceLineOffset(100, -52);
// HAND 1 or HAND 2 is written on the music button's row, just right of the button.
constexpr eng::Point kSplitHandNameOffset(90, 0);
// A bust's words stand this far under the hand's badge, clear of its lower edge.
constexpr float kBustWordsDrop = 64;

// --- The other overlays and the table's own words.

// SHUFFLING stands under the fanned cards of the reshuffle, clear of them.
constexpr eng::Point kShufflingCaptionOffset(0, -140);
// The insurance offer's seconds stand over the offer's button and its even-money words under
// it, each clear of the button.
constexpr eng::Point kInsuranceCountdownOffset(0, 48);
constexpr eng::Point kEvenMoneyCaptionOffset(0, -42);
// The question to leave a training run, from the centre of its panel: the words on the
// upper half, LEAVE and STAY side by side on the lower half.
constexpr eng::Point kLeaveQuestionOffset(0, 45);
constexpr eng::Point kLeaveButtonOffset(-90, -40);
constexpr eng::Point kStayButtonOffset(90, -40);

}  // namespace tableTuning
