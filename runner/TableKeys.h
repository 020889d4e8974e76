#pragma once
// The table's keys on the desktop. A key acts by touching what a player would touch, found
// from the table's nodes as the bot finds them, so every rule and guard of the table applies
// unchanged; a key whose control the table does not show touches nothing.
//
//   Space, Enter   DEAL; close the result (and the first-play help)
//   H              hit: a tap on the felt
//   S              stand: a tap on your last card
//   D, P, I        DOUBLE, SPLIT, INSURANCE (EVEN MONEY)
//   N              NO: decline insurance
//   1 to 6         bet the top chip of stack 1 to 6 (1-3 the lower row, 4-6 the upper row,
//                  left to right)
#include <optional>

namespace desktop {

struct TableKey {
    enum Action { Deal, Hit, Stand, Double, Split, Insurance, Decline, Rebet, Chip } action;
    int stack = 0;  // 1 to 6, for Chip
};

// The table key of an SDL key code, if it is one.
std::optional<TableKey> tableKeyOf(int sdlKeycode);
// Acts on a key pressed while the table is running; true when it touched the table.
bool pressTableKey(const TableKey& key);
// The same for an SDL key code (the runner's key events).
bool pressTableKey(int sdlKeycode);

}  // namespace desktop
