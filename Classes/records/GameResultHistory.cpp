/*
 * Converts a history entry to and from a text of code, amount and position, each followed by a
 * comma. toString wraps appendData, which lets a caller gather many entries in one buffer.
 */
#include "GameResultHistory.h"

#include <string>
#include <vector>

#include "GameResult.h"
#include "TextUtils.h"
#include "engine/Log.h"

eng::String* GameResultHistory::toString() const {
    std::string text;
    appendData(text);
    return eng::String::create(text);
}

void GameResultHistory::appendData(std::string& out) const {
    if (isValidGameResultCode(Result)) {
        appendInteger(out, static_cast<int>(Result));
        out += ',';
    } else {
        // Leaves only two pieces, which loadString refuses.
        eng::log("gameResultHistory gameResult error!!");
    }
    appendInteger(out, ResultAccount);
    out += ',';
    appendNumber(out, Position_Y);
    out += ',';
}

void GameResultHistory::loadString(const eng::String* text) {
    std::vector<std::string> pieces = splitPieces(text ? text->getString() : std::string(), ',');
    if (pieces.size() != 3) {
        eng::log("GameResultHistory load string error!");
        return;
    }
    int code = textIntValue(pieces[0]);
    if (isValidGameResultCode(code)) {
        Result = static_cast<BlackJackGameResult>(code);
    } else {
        // Only the code keeps its current value; amount and position are still loaded.
        eng::log("GameResultHistory gameResult load string error!");
    }
    ResultAccount = textIntValue(pieces[1]);
    Position_Y = textFloatValue(pieces[2]);
}
