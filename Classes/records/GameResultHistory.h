#pragma once
// One line of the table's results history: a result code and a net amount.
#include <string>

#include "GameEnums.h"
#include "engine/Containers.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class GameResultHistory : public eng::Ref {
public:
    ENG_CREATE_FUNC(GameResultHistory)
    bool init() { return true; }

    ENG_PROPERTY(BlackJackGameResult, Result)
    ENG_PROPERTY(int, ResultAccount)
    ENG_PROPERTY(float, Position_Y)

public:
    // code "," amount "," Position_Y ","; new autoreleased string object.
    eng::String* toString() const;
    // The same text appended to `out`.
    void appendData(std::string& out) const;
    // Loads a text of exactly three pieces; anything else changes nothing.
    void loadString(const eng::String* text);
};
