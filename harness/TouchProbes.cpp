#include "TouchProbes.h"

#include <cmath>

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "SceneFlow.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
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
    const bool holdsScreens = node == table || dynamic_cast<eng::Layer*>(node) ||
                              dynamic_cast<eng::Scene*>(node);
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
    BJKGamePlayer* user = table->getgamePlayer_User();
    Config* config = tableServices::config();
    static const eng::Point kCandidates[] = {{60, 300}, {300, 60},  {150, 250}, {30, 420},
                                             {420, 30}, {770, 450}, {620, 420}, {250, 250}};
    const eng::Point buttons[] = {user->getdouble_Position(), user->getsplit_Position(),
                                  user->getinsurance_Position(), user->getdeal_Position()};
    for (const eng::Point& at : kCandidates) {
        bool inArea = config->isPointInRound(eng::Point(0, 0), 900, at) ||
                      config->isPointInRound(eng::Point(800, 480), 600, at);
        if (!inArea) continue;
        bool clear = true;
        for (const eng::Point& button : buttons) clear = clear && at.distance(button) > 150;
        for (eng::Ref* r : *user->currentCardListArray()) {
            auto* card = static_cast<BJKPokerCard*>(r);
            const eng::Size& size = card->getcardSprite()->getContentSize();
            float reach = 0.5f * std::sqrt(size.width * size.width + size.height * size.height);
            clear = clear && at.distance(card->getposition_Now()) > reach + 10;
        }
        if (clear) return at;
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
