#include "BJKChip.h"

#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "Config.h"
#include "InputState.h"

namespace {

float randomRotation() {
    return static_cast<float>(tableServices::config()->getRandomNumber(-30, 30)) * 0.01f *
           0.5215043606470332f;
}

}  // namespace

BJKChip::BJKChip(eng::String* textureName, const eng::Point& position) {
    tableServices::loadSpriteFrames("chips.plist");
    setchipTextureString(textureName);
    setchipSprite(tableServices::createSprite(textureName ? textureName->getString() : ""));
    moveSpeed = tableServices::config()->getChipMoveSpeed_BetDown();
    rotation_Now = randomRotation();
    chipType = CHIP_TYPE_CASH;
    chipVessel = -1;
    referenceChipVessel = -1;
    steadyZorder = -1;
    placeAt(position);
}

BJKChip::BJKChip() : BJKChip(nullptr, eng::Point()) {}

BJKChip* BJKChip::create(eng::String* textureName, const eng::Point& position) {
    auto* chip = new BJKChip(textureName, position);
    chip->autorelease();
    return chip;
}

BJKChip::~BJKChip() {
    setchipSprite(nullptr);
    setchipTextureString(nullptr);
}

void BJKChip::placeAt(const eng::Point& position) {
    position_Now = position;
    position_Target = position;
    if (chipSprite) {
        chipSprite->setPosition(position);
        chipSprite->setRotation(rotation_Now);
    }
}

bool BJKChip::checkShouldMove() {
    isMoving = position_Now != position_Target;
    return isMoving;
}

void BJKChip::update(float) {
    if (!checkShouldMove()) return;
    switchSelfToFront();
    eng::Point delta = position_Target - position_Now;
    float distance = delta.length();
    if (distance <= moveSpeed) {
        position_Now = position_Target;
        if (steadyZorder >= 0 && chipSprite && chipSprite->getParent()) {
            chipSprite->getParent()->reorderChild(chipSprite, steadyZorder);
        }
        return;
    }
    position_Now += delta * (moveSpeed / distance);
}

void BJKChip::draw(float) {
    if (!isMoving || !chipSprite) return;
    chipSprite->setPosition(position_Now);
    chipSprite->setRotation(rotation_Now);
}

bool BJKChip::isPointOnChip(const eng::Point& point) const {
    if (!chipSprite) return false;
    float halfWidth = chipSprite->getContentSize().width * chipSprite->getScaleX() / 2;
    return point.distance(position_Now) < halfWidth;
}

bool BJKChip::handleInput(InputState* input) {
    if (!input || !gamePlayer || input->gettouchPhase() != 1) return false;
    if (checkShouldMove() || !isPointOnChip(input->gettouchLocation())) return false;
    Config* config = tableServices::config();
    eng::Array* cash = gamePlayer->getchips_UserCashList();
    eng::Array* stack = gamePlayer->getchips_UserCashList_Stack();
    eng::Array* bet = gamePlayer->getchips_UserCashDownList();
    if (!cash || !stack || !bet) return false;
    retain();  // the lists below may hold the only references
    if (chipType == CHIP_TYPE_CASH) {
        chipType = CHIP_TYPE_BET;
        chipVessel = -1;
        referenceChipVessel = -1;
        position_Target =
            gamePlayer->getchips_UserCashDownList_Position() + config->randomChipShift();
        bet->addObject(this);
        cash->removeObject(this);
        stack->removeObject(this);
        gamePlayer->setisChips_UserCashList_Change(true);
        gamePlayer->chipsZorderRefresh(bet);
        if (tableServices::isMusicOn()) tableServices::playCashDownSound();
    } else if (chipType == CHIP_TYPE_BET) {
        chipType = CHIP_TYPE_CASH;
        chipVessel = -1;
        position_Target = eng::Point(0, -50);
        cash->addObject(this);
        stack->addObject(this);
        bet->removeObject(this);
        gamePlayer->setisChips_UserCashList_Change(true);
        gamePlayer->chipsZorderRefresh(stack);
        if (tableServices::isMusicOn()) tableServices::playCashBackSound();
    }
    release();
    input->clear();
    return true;
}

void BJKChip::addToSuperNode(eng::Node* node) {
    if (node && chipSprite) node->addChild(chipSprite);
}

void BJKChip::addToSuperNode(eng::Node* node, int z) {
    if (node && chipSprite) node->addChild(chipSprite, z);
}

void BJKChip::addToSuperNode(eng::Node* node, int z, int tag) {
    if (node && chipSprite) node->addChild(chipSprite, z, tag);
}

void BJKChip::removeFromSuperNode(eng::Node* node, bool cleanup) {
    if (node && chipSprite && chipSprite->getParent() == node)
        node->removeChild(chipSprite, cleanup);
}

void BJKChip::switchSelfToFront() {
    eng::Node* parent = chipSprite ? chipSprite->getParent() : nullptr;
    if (parent) parent->reorderChild(chipSprite, parent->getHighestChildZOrder() + 3);
}

ChipsValueTypeStatistics::ChipsValueTypeStatistics(int valueType, int number) {
    chipsValueType = valueType;
    count = number;
}

ChipsValueTypeStatistics* ChipsValueTypeStatistics::create(int valueType, int number) {
    auto* statistics = new ChipsValueTypeStatistics(valueType, number);
    statistics->autorelease();
    return statistics;
}

ChipsValueTypeStatistics::~ChipsValueTypeStatistics() = default;
