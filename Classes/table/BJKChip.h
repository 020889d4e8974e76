#pragma once
// One chip object of one denomination. The user's money at the table is the set of these;
// every amount is the sum of the chips in a list.
#include "GameEnums.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Property.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class BJKGamePlayer;
class InputState;

class BJKChip : public eng::Ref {
public:
    // A cash chip showing the named frame at `position`.
    BJKChip(eng::String* textureName, const eng::Point& position);
    BJKChip();
    static BJKChip* create(eng::String* textureName, const eng::Point& position);
    ~BJKChip() override;

protected:
    bool isMoving = false;
    float moveSpeed = 0;

public:
    ENG_PROPERTY(int, steadyZorder)
    ENG_PROPERTY(bool, isRemove)
    ENG_PROPERTY_RETAIN(eng::Sprite*, chipSprite)
    ENG_PROPERTY(CHIP_TYPE, chipType)
    ENG_PROPERTY(int, chipValue)
    ENG_PROPERTY(int, chipVessel)
    ENG_PROPERTY(int, referenceChipVessel)
    ENG_PROPERTY(BJKGamePlayer*, gamePlayer)
    ENG_PROPERTY_RETAIN(eng::String*, chipTextureString)
    ENG_PROPERTY_REF(eng::Point, position_Target)
    ENG_PROPERTY_REF(eng::Point, position_Now)
    ENG_PROPERTY_REF(eng::Point, direction_Target)
    ENG_PROPERTY(float, radius_Target)
    ENG_PROPERTY(float, rotation_Now)

public:
    // Moves the chip to a point at once (picture included).
    void placeAt(const eng::Point& position);
    void update(float dt);
    void draw(float dt);
    bool checkShouldMove();
    bool getisMoving() const { return isMoving; }
    // The tap during betting: a cash chip is bet, a bet chip taken back. True when taken.
    bool handleInput(InputState* input);
    // The touch point lies on the chip's picture.
    bool isPointOnChip(const eng::Point& point) const;

    void addToSuperNode(eng::Node* node);
    void addToSuperNode(eng::Node* node, int z);
    void addToSuperNode(eng::Node* node, int z, int tag);
    void removeFromSuperNode(eng::Node* node, bool cleanup);
    void switchSelfToFront();

    // The chip's record in the saved hand, and a new chip read from one (null when the record
    // does not have its seven fields or has a bad type or removal flag).
    eng::String* saveData() const;
    void appendData(std::string& out) const;  // the record appended to `out`
    static BJKChip* loadData(const std::string& text);
};

// How many chips of one denomination the cash holds.
class ChipsValueTypeStatistics : public eng::Ref {
public:
    ChipsValueTypeStatistics() = default;
    ChipsValueTypeStatistics(int valueType, int number);
    static ChipsValueTypeStatistics* create(int valueType, int number);
    ~ChipsValueTypeStatistics() override;

    ENG_PROPERTY(int, chipsValueType)
    ENG_PROPERTY(int, count)
};
