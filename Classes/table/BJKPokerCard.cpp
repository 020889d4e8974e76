#include "BJKPokerCard.h"

#include <algorithm>
#include <cmath>

#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "TableTuning.h"

namespace {

void initDefaults(BJKPokerCard* card) {
    Config* config = tableServices::config();
    card->setflipStep(config->getCardFlipSpeed());
    card->setcardShowScaleX(-1.0f);
    card->setsteadyZorder(-1);
    card->setcardSuit(SUIT_SPADE);
    card->setisCardAnimation(true);
    card->setcardAnimationDirection(-1);
    card->setcardAnimationSpeed(config->getCardWidth() * 0.25f * 30);
}

}  // namespace

BJKPokerCard::BJKPokerCard(const std::string& frontName, const eng::Point& position) {
    initDefaults(this);
    frontPageString = frontName;
    backPageString = tableServices::pokerCardBgName();
    position_Now = position;
    position_Target = position;
    tableServices::loadSpriteFrames("cards.plist");
    setcardSprite(tableServices::createSprite(backPageString));
    cardSprite->setPosition(position);
    cardSprite->setRotation(0);
}

BJKPokerCard::BJKPokerCard() {
    initDefaults(this);
    setcardSprite(tableServices::createSprite(""));
}

BJKPokerCard* BJKPokerCard::create(const std::string& frontName, const eng::Point& position) {
    auto* card = new BJKPokerCard(frontName, position);
    card->autorelease();
    return card;
}

BJKPokerCard::~BJKPokerCard() {
    setcardSprite(nullptr);
}

void BJKPokerCard::setisShow(bool show) {
    isShow = show;
    checkCardFlip();
}

void BJKPokerCard::checkCardFlip() {
    if ((isShow && cardShowScaleX == -1.0f) || (!isShow && cardShowScaleX == 1.0f)) {
        isFlipping = true;
    }
}

void BJKPokerCard::setTarget(const eng::Point& position, float rotation) {
    position_Target = position;
    rotation_Target = rotation;
    float frames =
        position_Now.distance(position_Target) / tableServices::config()->getCardMoveSpeed();
    if (frames > 0) {
        rotation_Speed = (rotation_Target - rotation_Now) / frames;
    } else {
        float step = tableServices::config()->getChipMoveSpeed_BetDown();
        rotation_Speed = rotation_Target >= rotation_Now ? step : -step;
    }
}

void BJKPokerCard::addToSuperNode(eng::Node* node) {
    if (node && cardSprite) node->addChild(cardSprite);
}

void BJKPokerCard::addToSuperNode(eng::Node* node, int z) {
    if (node && cardSprite) node->addChild(cardSprite, z);
}

void BJKPokerCard::addToSuperNode(eng::Node* node, int z, int tag) {
    if (node && cardSprite) node->addChild(cardSprite, z, tag);
}

void BJKPokerCard::removeFromSuperNode(eng::Node* node, bool cleanup) {
    if (node && cardSprite && cardSprite->getParent() == node)
        node->removeChild(cardSprite, cleanup);
}

bool BJKPokerCard::checkIsSteady() const {
    return position_Now == position_Target && rotation_Now == rotation_Target &&
           cardShowScaleX == 1.0f;
}

void BJKPokerCard::update(float) {
    if (isRemove) return;
    if (checkIsSteady()) return;
    moveDelay = std::max(moveDelay - 1, 0);
    if (moveDelay > 0) return;
    moveToAPosition();
    rotateToRotation();
    flippingCard();
}

void BJKPokerCard::moveToAPosition() {
    if (position_Now == position_Target) return;
    switchSelfToFront();
    if (canPlayMusic && cardShowScaleX < 0.5f && tableServices::isMusicOn()) {
        tableServices::playDealCardSound();
        canPlayMusic = false;
    }
    float speed = tableServices::config()->getCardMoveSpeed();
    eng::Point delta = position_Target - position_Now;
    float distance = delta.length();
    if (distance <= speed) {
        position_Now = position_Target;
        if (steadyZorder >= 0 && cardSprite && cardSprite->getParent()) {
            cardSprite->getParent()->reorderChild(cardSprite, steadyZorder);
        }
        return;
    }
    position_Now += delta * (speed / distance);
}

void BJKPokerCard::rotateToRotation() {
    if (rotation_Now == rotation_Target) return;
    float next = rotation_Now + rotation_Speed;
    bool passed = rotation_Speed == 0 || (rotation_Speed > 0 && next >= rotation_Target) ||
                  (rotation_Speed < 0 && next <= rotation_Target);
    rotation_Now = passed ? rotation_Target : next;
}

void BJKPokerCard::flippingCard() {
    if (!isFlipping) return;
    cardShowScaleX += isShow ? flipStep : -flipStep;
    if (std::fabs(cardShowScaleX) < flipStep) cardShowScaleX = 0;
    if (cardShowScaleX == 0) changeTexture();
    cardShowScaleX = std::clamp(cardShowScaleX, -1.0f, 1.0f);
    if ((isShow && cardShowScaleX == 1.0f) || (!isShow && cardShowScaleX == -1.0f)) {
        isFlipping = false;
    }
}

void BJKPokerCard::changeTexture() {
    getPreciseTexture(isShow ? frontPageString : backPageString);
}

void BJKPokerCard::getPreciseTexture(const std::string& frameName) {
    eng::Node* parent = cardSprite ? cardSprite->getParent() : nullptr;
    int z = cardSprite ? cardSprite->getZOrder() : 0;
    eng::Point position = cardSprite ? cardSprite->getPosition() : position_Now;
    if (parent) parent->removeChild(cardSprite, true);
    tableServices::loadSpriteFrames("cards.plist");
    setcardSprite(tableServices::createSprite(frameName));
    if (parent) parent->addChild(cardSprite, z);
    cardSprite->setPosition(position);
    cardSprite->setVisible(true);
}

void BJKPokerCard::switchSelfToFront() {
    eng::Node* parent = cardSprite ? cardSprite->getParent() : nullptr;
    if (parent) parent->reorderChild(cardSprite, parent->getHighestChildZOrder() + 3);
}

void BJKPokerCard::draw() {
    if (!cardSprite) return;
    cardSprite->setPosition(position_Now);
    cardSprite->setRotation(rotation_Now);
    cardSprite->setScaleX(std::fabs(cardShowScaleX));
}

bool BJKPokerCard::isPointOnCard(const eng::Point& point) const {
    if (!cardSprite || !cardSprite->isVisible()) return false;
    // The point in the card's own frame: its place and its turn (degrees, clockwise) undone.
    // A card turning over is touched as its whole face.
    const float radians = rotation_Now * tableTuning::kRadiansPerDegree;
    const float c = std::cos(radians), s = std::sin(radians);
    const eng::Point d = point - position_Now;
    const eng::Size& size = cardSprite->getContentSize();
    return std::fabs(c * d.x - s * d.y) <= size.width / 2 &&
           std::fabs(s * d.x + c * d.y) <= size.height / 2;
}
