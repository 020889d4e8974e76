#include "TableKeys.h"

#include <SDL.h>

#include "AutoPlayer.h"
#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"

namespace desktop {

namespace {

// The top chip of a stack (0 to 5), where a touch reaches it.
std::optional<eng::Point> topChipOf(BJKGamePlayer* user, int vessel) {
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = stack ? stack->count() : 0; i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (chip->getchipVessel() != vessel) continue;
        if (probes::cashChipTaking(user, chip->getposition_Now()) != chip) return std::nullopt;
        return chip->getposition_Now();
    }
    return std::nullopt;
}

// Where a player would touch for the key now, if the table shows what the key stands for.
std::optional<eng::Point> touchFor(const TableKey& key, BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    if (table->getisResultLayerShown() || table->getisHelpShown()) {
        if (key.action == TableKey::Deal) return probes::kOverlayTap;
        return std::nullopt;
    }
    // Any key asks the reshuffle to end, as a tap on it does.
    if (table->getshuffleLayer()) return probes::kOverlayTap;
    eng::Array* hand = user->currentCardListArray();
    switch (key.action) {
        case TableKey::Deal:
            if (user->getisDealClueShow()) return user->getdeal_Position();
            break;
        case TableKey::Hit:
            if (user->getisHitClueShow()) return probes::hitPoint(table);
            break;
        case TableKey::Stand:
            if (user->getisStandClueShow() && hand && hand->count() > 0) {
                return static_cast<BJKPokerCard*>(hand->lastObject())->getposition_Now();
            }
            break;
        case TableKey::Double:
            if (user->getisDoubleClueShow()) return user->getdouble_Position();
            break;
        case TableKey::Split:
            if (user->getisSplitClueShow()) return user->getsplit_Position();
            break;
        case TableKey::Insurance:
            if (user->getisInsuranceClueShow()) return user->getinsurance_Position();
            break;
        case TableKey::Decline:
            if (user->getisInsuranceClueShow()) return user->getdecline_Position();
            break;
        case TableKey::Rebet:
            if (user->isRebetOffered()) return user->getrebet_Position();
            break;
        case TableKey::Chip:
            // Chips are bet only while betting is open; a tap on them in play would be a hit.
            if (table->getisIntialNewHand() && !table->getisNewHand() && key.stack >= 1 &&
                key.stack <= 6) {
                return topChipOf(user, key.stack - 1);
            }
            break;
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
