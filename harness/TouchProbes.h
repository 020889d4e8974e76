#pragma once
// Touch probes: what a player would look at and touch, found from the screens' nodes. The
// desktop keys, the bot, the browser's status call, the tests and the benchmarks find and
// touch through these, so they all see the screen as a player does.
#include <optional>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class BJKChip;
class BJKGamePlayScene;
class BJKGamePlayer;

namespace probes {

// The first screen or overlay of the running scene that `match` accepts, depth first in
// drawing order, or null. Only nodes with children are tried, and only scenes, layers and
// the table (whose overlays hang from it) are entered, not sprites, menus or batch nodes: a
// lookup every frame costs a few casts however many cards and chips are out.
eng::Node* findOnScreen(bool (*match)(eng::Node*));
// The screen or overlay of class T on the screen, or null.
template <class T>
T* findOnScreen() {
    return static_cast<T*>(
        findOnScreen([](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

// The table of the running scene, if it is one.
BJKGamePlayScene* runningTable();
// Opens the table in normal play at the casino the statistics hold and makes it the running
// scene (replacing any other). Returns the scene.
eng::Scene* openTableInNormalPlay();

// A touch that begins and ends at one point.
void tapAt(const eng::Point& at);
// A touch that begins and ends on the centre of `node` (nothing for null).
void tapNode(eng::Node* node);
// Where a tap closes the result overlay or the first-play help (they take every touch).
extern const eng::Point kOverlayTap;

// The cash chip a touch at `point` would reach: the chips are offered the touch from the top
// of the stack down and the first one under the point that is at rest takes it.
BJKChip* cashChipTaking(BJKGamePlayer* user, const eng::Point& point);
// A point on a chip of `value` that no other chip covers, if there is one.
std::optional<eng::Point> pointOnChipOf(BJKGamePlayer* user, int value);
// A point of the table's hit region.
eng::Point hitPoint(BJKGamePlayScene* table);

}  // namespace probes
