#include "TouchProbes.h"

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "SceneFlow.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace probes {

namespace {

bool isMoving(const BJKChip* chip) {
    return chip->getposition_Now() != chip->getposition_Target();
}

// Screens and overlays are layers or scenes made of other nodes, or the table; a node with
// no children is neither, and is passed over without a cast.
eng::Node* findIn(eng::Node* node, eng::Node* table, bool (*match)(eng::Node*)) {
    if (node->getChildren().empty()) return nullptr;
    if (match(node)) return node;
    const bool holdsScreens =
        node == table || dynamic_cast<eng::Layer*>(node) || dynamic_cast<eng::Scene*>(node);
    if (!holdsScreens) return nullptr;
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findIn(child, table, match)) return found;
    }
    return nullptr;
}

}  // namespace

eng::Node* findOnScreen(bool (*match)(eng::Node*)) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? findIn(scene, BJKGamePlayScene::runningTable(), match) : nullptr;
}

BJKGamePlayScene* runningTable() {
    return BJKGamePlayScene::runningTable();
}

const eng::Point kOverlayTap(400, 240);

BJKChip* cashChipTaking(BJKGamePlayer* user, const eng::Point& point) {
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = stack ? stack->count() : 0; i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (!isMoving(chip) && chip->isPointOnChip(point)) return chip;
    }
    return nullptr;
}

std::optional<eng::Point> pointOnChipOf(BJKGamePlayer* user, int value) {
    static const eng::Point kOffsets[] = {{0, 0},    {12, 0},   {-12, 0},  {0, 12},  {0, -12},
                                          {24, 0},   {-24, 0},  {0, 24},   {0, -24}, {20, 20},
                                          {-20, 20}, {20, -20}, {-20, -20}};
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = stack ? stack->count() : 0; i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (chip->getchipValue() != value || isMoving(chip)) continue;
        for (const eng::Point& offset : kOffsets) {
            eng::Point at = chip->getposition_Now() + offset;
            BJKChip* taker = cashChipTaking(user, at);
            if (taker && taker->getchipValue() == value) return at;
        }
    }
    return std::nullopt;
}

void tapAt(const eng::Point& at) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
}

eng::Point hitPoint(BJKGamePlayScene* table) {
    static const eng::Point kCandidates[] = {{60, 300}, {300, 60},  {150, 250}, {30, 420},
                                             {420, 30}, {770, 450}, {620, 420}, {250, 250}};
    for (const eng::Point& at : kCandidates) {
        if (table->getgamePlayer_User()->isInHitRegion(at)) return at;
    }
    return kCandidates[0];
}

std::optional<eng::Point> tapPointFor(BJKGamePlayScene* table, TableAction action) {
    BJKGamePlayer* user = table ? table->getgamePlayer_User() : nullptr;
    if (!user) return std::nullopt;
    switch (action) {
        case TableAction::Deal:
            if (user->getisDealEnable()) return user->getdeal_Position();
            break;
        case TableAction::Hit:
            if (user->getisHitClueShow()) return hitPoint(table);
            break;
        case TableAction::Stand: {
            eng::Array* hand = user->currentCardListArray();
            if (user->getisStandClueShow() && hand && hand->count() > 0) {
                return static_cast<BJKPokerCard*>(hand->lastObject())->getposition_Now();
            }
            break;
        }
        case TableAction::Double:
            if (user->getisDoubleClueShow()) return user->getdouble_Position();
            break;
        case TableAction::Split:
            if (user->getisSplitClueShow()) return user->getsplit_Position();
            break;
        case TableAction::Insurance:
            if (user->getisInsuranceClueShow()) return user->getinsurance_Position();
            break;
        case TableAction::Decline:
            if (user->getisInsuranceClueShow()) return user->getdecline_Position();
            break;
        case TableAction::Rebet:
            if (user->isRebetOffered()) return user->getrebet_Position();
            break;
    }
    return std::nullopt;
}

std::optional<eng::Point> stackTapPoint(BJKGamePlayScene* table, int vessel) {
    BJKGamePlayer* user = table ? table->getgamePlayer_User() : nullptr;
    // Chips are bet only while betting is open; a tap on them in play would be a hit.
    if (!user || !table->getisIntialNewHand() || table->getisNewHand()) return std::nullopt;
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = stack ? stack->count() : 0; i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (chip->getchipVessel() != vessel) continue;
        if (cashChipTaking(user, chip->getposition_Now()) != chip) return std::nullopt;
        return chip->getposition_Now();
    }
    return std::nullopt;
}

bool decisionOpen(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table ? table->getgamePlayer_User() : nullptr;
    return user && table->getisNewHand() && user->getisStandEnable() &&
           !user->getisInsuranceEnable() && user->isSteady() &&
           table->getgamePlayer_Dealer()->isSteady() && !table->getisShowLayer() &&
           !table->getisAchievementLayerPop() && !table->getisUnLockShow();
}

TableStatus tableStatus(BJKGamePlayScene* table) {
    TableStatus status;
    BJKGamePlayer* user = table ? table->getgamePlayer_User() : nullptr;
    if (!user) return status;
    status.help = table->getisHelpShown();
    status.resultShown = table->getisResultLayerShown();
    status.inHand = table->getisNewHand();
    status.decision = decisionOpen(table);
    status.total = user->getcurrentCardsValue();
    eng::Array* bet = user->getchips_UserCashDownList();
    bool betAtRest = true;
    for (eng::Ref* r : *bet) betAtRest = betAtRest && !isMoving(static_cast<BJKChip*>(r));
    status.betChips = betAtRest ? static_cast<int>(bet->count()) : 0;
    eng::Array* stack = user->getchips_UserCashList_Stack();
    if (stack && stack->count() > 0 && !isMoving(static_cast<BJKChip*>(stack->lastObject()))) {
        status.chip = static_cast<BJKChip*>(stack->lastObject())->getposition_Now();
    }
    status.stand = tapPointFor(table, TableAction::Stand);
    status.deal = tapPointFor(table, TableAction::Deal);
    return status;
}

eng::Scene* openTableInNormalPlay() {
    sceneFlow::showTable(GAME_MODE_NORMAL);
    return eng::Director::getInstance()->getRunningScene();
}

void tapNode(eng::Node* node) {
    if (!node) return;
    const eng::Size size = node->getContentSize();
    const eng::Point centre =
        node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, centre);
    touches->touchEnded(1, centre);
}

}  // namespace probes
