#include "TouchProbes.h"

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlayer.h"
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
