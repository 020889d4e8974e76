#pragma once
// Touch probes: what a player would look at and touch, found from the screens' nodes. The
// desktop keys, the bot, the browser's status call, the tests and the benchmarks find and
// touch through these, so they all see the screen as a player does; where a player would tap
// at the table is worked out here only.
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

// Where a player would tap at the table: the one answer the desktop keys, the bot and the
// browser's status call all read.
enum class TableAction { Deal, Hit, Stand, Double, Split, Insurance, Decline, Rebet };
// The point a tap for `action` lands on now, while the table offers it (DEAL while it takes
// a tap, the others while their button or word is up; stand: the hand's last card); nothing
// otherwise. Overlays are not looked at: the caller decides what a tap on one means.
std::optional<eng::Point> tapPointFor(BJKGamePlayScene* table, TableAction action);
// The top chip of stack `vessel` (0 to 5), while betting is open and a touch there reaches
// it; a tap on it bets it.
std::optional<eng::Point> stackTapPoint(BJKGamePlayScene* table, int vessel);

// The hand waits for the player's decision, with nothing moving or in front of the table.
bool decisionOpen(BJKGamePlayScene* table);

// The table as a player sees it.
struct TableStatus {
    bool help = false;         // the first-play help is up
    bool resultShown = false;  // the result overlay is up
    bool inHand = false;       // a hand is dealt and not yet settled
    bool decision = false;     // decisionOpen
    int total = 0;             // the current hand's total
    int betChips = 0;  // the chips on the bet once every one has arrived (0 while one moves)
    std::optional<eng::Point> chip;   // the top chip of the stacks, at rest
    std::optional<eng::Point> stand;  // tapPointFor(Stand)
    std::optional<eng::Point> deal;   // tapPointFor(Deal)
};
TableStatus tableStatus(BJKGamePlayScene* table);

}  // namespace probes
