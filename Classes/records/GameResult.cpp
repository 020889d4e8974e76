/*
 * Turns the result of one hand into a comma-joined text and back. toString writes the date and
 * then the fields in a fixed order, and loadString takes the pieces by position in that same
 * order, so a field added or moved in one must change in the other. Result codes are range-checked
 * in both directions.
 */
#include "GameResult.h"

#include <string>
#include <vector>

#include "Config.h"
#include "TextUtils.h"
#include "engine/Log.h"

namespace {
// The date plus the 21 values toString appends after it; it must grow with each new field.
constexpr std::size_t kPieceCount = 22;
}

bool isValidGameResultCode(long code) {
    // Takes a plain number so that a value read from text can be tested before it is cast to the
    // enum.
    return code >= GameResult_None && code <= GameResult_BlackJack;
}

GameResult::~GameResult() {
    setDate(nullptr);
}

eng::String* GameResult::toString() {
    if (!Date || Date->length() == 0) setDate(Config::getTodaydaysStr());
    std::string text = Date->getString();
    auto addInt = [&text](long value) { text += "," + std::to_string(value); };
    auto addCode = [&text](BlackJackGameResult code, const char* error) {
        if (isValidGameResultCode(code)) {
            text += "," + std::to_string(static_cast<int>(code));
        } else {
            // No piece is added for a bad code, so the text comes out short and loadString refuses
            // it as a whole.
            eng::log("%s", error);
        }
    };
    addInt(CashDown);
    addInt(IsGambledAllChips);
    addInt(CashDown_Extend);
    addInt(CashDown_Insurance);
    addInt(IsBlackJack);
    addInt(IsDouble);
    addInt(IsDouble_Extend);
    addInt(IsSplit);
    addInt(IsInsurance);
    addInt(ResultIndex);
    addCode(Result, "game result toString Error!!");
    addInt(ResultAccount);
    addInt(Value);
    addInt(CardCount);
    addInt(Result_ExtendIndex);
    addCode(Result_Extend, "game m_Result_Extend toString Error!!");
    addInt(ResultAccount_Extend);
    addInt(Value_Extend);
    addInt(CardCount_Extend);
    addCode(Result_Insurance, "game m_Result_Insurance toString Error!!");
    addInt(ResultAccount_Insurance);
    return eng::String::create(text);
}

void GameResult::loadString(const eng::String* text) {
    std::vector<std::string> pieces = splitPieces(text ? text->getString() : std::string(), ',');
    if (pieces.size() != kPieceCount) {
        eng::log("game result loadString error!!");
        return;
    }
    // The index is shared by the readers below, and each call uses up one piece.
    std::size_t i = 0;
    auto nextInt = [&pieces, &i]() { return textIntValue(pieces[i++]); };
    // Only 1 reads as true; a 2 gives false.
    auto nextBool = [&nextInt]() { return nextInt() == 1; };
    auto nextCode = [&nextInt](BlackJackGameResult current, const char* error) {
        int code = nextInt();
        if (isValidGameResultCode(code)) return static_cast<BlackJackGameResult>(code);
        // The piece is already used up, so the fields after it stay aligned while this one keeps
        // its current value.
        eng::log("%s", error);
        return current;
    };
    setDate(eng::String::create(pieces[i++]));
    CashDown = nextInt();
    IsGambledAllChips = nextBool();
    CashDown_Extend = nextInt();
    CashDown_Insurance = nextInt();
    IsBlackJack = nextBool();
    IsDouble = nextBool();
    IsDouble_Extend = nextBool();
    IsSplit = nextBool();
    IsInsurance = nextBool();
    ResultIndex = nextInt();
    Result = nextCode(Result, "m_Result error!!");
    ResultAccount = nextInt();
    Value = nextInt();
    CardCount = nextInt();
    Result_ExtendIndex = nextInt();
    Result_Extend = nextCode(Result_Extend, "m_Result_Extend error!!");
    ResultAccount_Extend = nextInt();
    Value_Extend = nextInt();
    CardCount_Extend = nextInt();
    Result_Insurance = nextCode(Result_Insurance, "m_Result_Insurance error!!");
    ResultAccount_Insurance = nextInt();
}
