#pragma once
// One card of the six-deck shoe. It is not drawn itself but owns a sprite in the table scene,
// and moves, turns and flips a step on every frame until it has arrived.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Property.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace eng {
class Node;
class Sprite;
class String;
}  // namespace eng

// Card suit codes, also used by the picture lookup and the saved game.
enum Suit : int { SUIT_HEART = 0, SUIT_SPADE = 1, SUIT_CLUB = 2, SUIT_DIAMOND = 3 };

class BJKPokerCard : public eng::Ref {
public:
    // A card showing its back at `position`; `frontName` is the sprite-frame name of the face.
    BJKPokerCard(const std::string& frontName, const eng::Point& position);
    // An empty card at (0, 0) with no names (filled in when a saved card is read back).
    BJKPokerCard();
    static BJKPokerCard* create(const std::string& frontName, const eng::Point& position);
    ~BJKPokerCard() override;

    ENG_PROPERTY(float, flipStep)
    ENG_PROPERTY(bool, isFlipping)
    ENG_PROPERTY(float, cardShowScaleX)
    ENG_PROPERTY(int, steadyZorder)
    ENG_PROPERTY(bool, isRemove)
    ENG_PROPERTY(int, cardValue)
    ENG_PROPERTY(Suit, cardSuit)
    ENG_PROPERTY_RETAIN(eng::Sprite*, cardSprite)

protected:
    bool isShow = false;

public:
    virtual bool getisShow() const { return isShow; }
    // Turns the card over when it fully shows the other side.
    virtual void setisShow(bool show);

    ENG_PROPERTY_REF(std::string, frontPageString)
    ENG_PROPERTY_REF(std::string, backPageString)
    ENG_PROPERTY_REF(eng::Point, position_Now)
    ENG_PROPERTY_REF(eng::Point, position_Target)
    ENG_PROPERTY_REF(eng::Point, direction_Target)
    ENG_PROPERTY(float, radius_Target)
    ENG_PROPERTY(bool, isCardAnimation)
    ENG_PROPERTY(int, cardAnimationDirection)
    ENG_PROPERTY(float, cardAnimationSpeed)
    ENG_PROPERTY(float, rotation_Now)
    ENG_PROPERTY(float, rotation_Speed)
    ENG_PROPERTY(float, rotation_Target)
    ENG_PROPERTY_REF(eng::Size, frameSize)
    ENG_PROPERTY(int, moveDelay)
    ENG_PROPERTY(bool, canPlayMusic)

public:
    // Aims the card; the turn is paced to end when the flight ends.
    void setTarget(const eng::Point& position, float rotation);
    void checkCardFlip();

    void addToSuperNode(eng::Node* node);
    void addToSuperNode(eng::Node* node, int z);
    void addToSuperNode(eng::Node* node, int z, int tag);
    void removeFromSuperNode(eng::Node* node, bool cleanup);

    void update(float dt);
    void draw();
    bool checkIsSteady() const;
    // Whether a point lies on the card's picture where it is drawn now, turned as it is.
    bool isPointOnCard(const eng::Point& point) const;

    void moveToAPosition();
    void rotateToRotation();
    void flippingCard();
    void changeTexture();
    void getPreciseTexture(const std::string& frameName);
    void switchSelfToFront();

    // The card's record in the saved hand, and a new card read from one (null when the
    // record does not have its nine fields).
    eng::String* saveData() const;
    void appendData(std::string& out) const;  // the record appended to `out`
    static BJKPokerCard* loadData(const std::string& text);
};
