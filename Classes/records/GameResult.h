#pragma once
// The outcome of one hand: the bets, the hand's flags and, for the main hand, the split hand
// and the insurance bet, the result, net chips and (for the hands) final value and card count.
#include "GameEnums.h"
#include "engine/Containers.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class GameResult : public eng::Ref {
public:
    ENG_CREATE_FUNC(GameResult)
    ~GameResult() override;
    bool init() { return true; }

    // Keeps its own reference to the date text.
    ENG_PROPERTY_RETAIN(eng::String*, Date)
    ENG_PROPERTY(int, CashDown)
    ENG_PROPERTY(bool, IsGambledAllChips)
    ENG_PROPERTY(int, CashDown_Extend)
    ENG_PROPERTY(int, CashDown_Insurance)
    ENG_PROPERTY(bool, IsBlackJack)
    ENG_PROPERTY(bool, IsDouble)
    ENG_PROPERTY(bool, IsDouble_Extend)
    ENG_PROPERTY(bool, IsSplit)
    ENG_PROPERTY(bool, IsInsurance)
    ENG_PROPERTY(int, ResultIndex)
    ENG_PROPERTY(BlackJackGameResult, Result)
    ENG_PROPERTY(int, ResultAccount)
    ENG_PROPERTY(int, Value)
    ENG_PROPERTY(int, CardCount)
    ENG_PROPERTY(int, Result_ExtendIndex)
    ENG_PROPERTY(BlackJackGameResult, Result_Extend)
    ENG_PROPERTY(int, ResultAccount_Extend)
    ENG_PROPERTY(int, Value_Extend)
    ENG_PROPERTY(int, CardCount_Extend)
    ENG_PROPERTY(BlackJackGameResult, Result_Insurance)
    ENG_PROPERTY(int, ResultAccount_Insurance)

public:
    // The 22 fields joined by ","; an empty date is first replaced by today's, which stays.
    // New autoreleased string object.
    eng::String* toString();
    // Loads a text made by toString; a text of another piece count changes nothing.
    void loadString(const eng::String* text);
};

// True for the codes 0 to 4.
bool isValidGameResultCode(long code);
