#include "TableKeys.h"

#include <SDL.h>

#include "BJKGamePlayScene.h"
#include "TouchProbes.h"

namespace desktop {

namespace {

// Where a player would touch for the key now, if the table shows what the key stands for.
std::optional<eng::Point> touchFor(const TableKey& key, BJKGamePlayScene* table) {
    if (table->getisResultLayerShown() || table->getisHelpShown()) {
        if (key.action == TableKey::Deal) return probes::kOverlayTap;
        return std::nullopt;
    }
    // Any key asks the reshuffle to end, as a tap on it does.
    if (table->getshuffleLayer()) return probes::kOverlayTap;
    switch (key.action) {
        case TableKey::Deal:
            return probes::tapPointFor(table, probes::TableAction::Deal);
        case TableKey::Hit:
            return probes::tapPointFor(table, probes::TableAction::Hit);
        case TableKey::Stand:
            return probes::tapPointFor(table, probes::TableAction::Stand);
        case TableKey::Double:
            return probes::tapPointFor(table, probes::TableAction::Double);
        case TableKey::Split:
            return probes::tapPointFor(table, probes::TableAction::Split);
        case TableKey::Insurance:
            return probes::tapPointFor(table, probes::TableAction::Insurance);
        case TableKey::Decline:
            return probes::tapPointFor(table, probes::TableAction::Decline);
        case TableKey::Rebet:
            return probes::tapPointFor(table, probes::TableAction::Rebet);
        case TableKey::Chip:
            if (key.stack < 1 || key.stack > 6) return std::nullopt;
            return probes::stackTapPoint(table, key.stack - 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<TableKey> tableKeyOf(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return TableKey{TableKey::Deal};
        case SDLK_h:
            return TableKey{TableKey::Hit};
        case SDLK_s:
            return TableKey{TableKey::Stand};
        case SDLK_d:
            return TableKey{TableKey::Double};
        case SDLK_p:
            return TableKey{TableKey::Split};
        case SDLK_i:
            return TableKey{TableKey::Insurance};
        case SDLK_n:
            return TableKey{TableKey::Decline};
        case SDLK_r:
            return TableKey{TableKey::Rebet};
        default:
            break;
    }
    if (sdlKeycode >= SDLK_1 && sdlKeycode <= SDLK_6) {
        return TableKey{TableKey::Chip, sdlKeycode - SDLK_1 + 1};
    }
    return std::nullopt;
}

bool pressTableKey(const TableKey& key) {
    BJKGamePlayScene* table = probes::runningTable();
    if (!table || !table->getgamePlayer_User()) return false;
    std::optional<eng::Point> at = touchFor(key, table);
    if (!at) return false;
    probes::tapAt(*at);
    return true;
}

bool pressTableKey(int sdlKeycode) {
    std::optional<TableKey> key = tableKeyOf(sdlKeycode);
    return key && pressTableKey(*key);
}

}  // namespace desktop
