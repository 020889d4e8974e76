#include "GameResultHistory.h"

#include <sstream>
#include <string>
#include <vector>

#include "GameResult.h"
#include "TextUtils.h"
#include "engine/Log.h"

eng::String* GameResultHistory::toString() const {
    std::ostringstream out;
    if (isValidGameResultCode(Result)) {
        out << static_cast<int>(Result) << ",";
    } else {
        eng::log("gameResultHistory gameResult error!!");
    }
    out << ResultAccount << "," << Position_Y << ",";
    return eng::String::create(out.str());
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
        eng::log("GameResultHistory gameResult load string error!");
    }
    ResultAccount = textIntValue(pieces[1]);
    Position_Y = textFloatValue(pieces[2]);
}
