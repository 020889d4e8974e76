#include "GameState.h"

#include <cmath>
#include <cstdio>

#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameStatistics.h"
#include "TextUtils.h"
#include "engine/Log.h"

namespace {

const char* const kFirstRunKey = "fistTimeRun";
constexpr std::size_t kPieces = 10;

}  // namespace

GameState::~GameState() {
    setpokerCardList_NotDeal(nullptr);
    setpokerCardList_Recycle(nullptr);
    setresult_History(nullptr);
}

bool GameState::init() {
    setpokerCardList_NotDeal(eng::Array::create());
    setpokerCardList_Recycle(eng::Array::create());
    setresult_History(eng::Array::create());
    return true;
}

std::string GameState::getFirstRun() const {
    eng::String* text = GameStatistics::loadCurrentGameStatistics(kFirstRunKey);
    return text ? text->getString() : std::string();
}

void GameState::setFirstRun(const std::string& text) {
    GameStatistics::saveCurrentGameStatistics(kFirstRunKey, text);
}

bool GameState::readFlag(const std::string& piece, bool& flag) {
    int value = textIntValue(piece);
    if (value != 0 && value != 1) return false;
    flag = value == 1;
    return true;
}

eng::String* GameState::saveData() {
    // A full table's text is some 16 KB of small records; it is built in one buffer that
    // is kept from save to save.
    static std::string text;
    text.clear();
    for (bool flag : {isIntialNewHand, isNewHand, isIntialCard}) {
        text += flag ? '1' : '0';
        text += kPieceSeparator;
    }
    if (gamePlayer_User) gamePlayer_User->appendData(text);
    text += kPieceSeparator;
    if (gamePlayer_Dealer) gamePlayer_Dealer->appendData(text);
    text += kPieceSeparator;
    appendInteger(text, dealerGetCardDelay);
    text += kPieceSeparator;
    appendList<BJKPokerCard>(text, pokerCardList_NotDeal);
    text += kPieceSeparator;
    appendList<BJKPokerCard>(text, pokerCardList_Recycle);
    text += kPieceSeparator;
    appendList<GameResultHistory>(text, result_History);
    text += kPieceSeparator;
    const std::size_t thisHand = text.size();
    if (result_HistoryThisHand) {
        result_HistoryThisHand->appendData(text);
        if (text.size() == thisHand) eng::log("gamestate result error!!");
    }
    if (text.size() == thisHand) text += '0';
    text += kPieceSeparator;
    return Config::base64SaveData(text);
}

GameState* GameState::loadData(const std::string& text, BJKGamePlayScene* table) {
    std::vector<std::string> pieces =
        splitPieces(Config::base64ParseData(text)->getString(), kPieceSeparator);
    if (pieces.size() != kPieces) return nullptr;
    GameState* state = GameState::create();
    const char* const flagErrors[3] = {"gameState isIntialNewHand error!!",
                                       "gameState isNewHand error!!",
                                       "gameState isIntialCard error!!"};
    bool flags[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        if (!readFlag(pieces[i], flags[i])) eng::log("%s", flagErrors[i]);
    }
    state->isIntialNewHand = flags[0];
    state->isNewHand = flags[1];
    state->isIntialCard = flags[2];
    state->gamePlayer_User = BJKGamePlayer::loadData(pieces[3], table);
    state->gamePlayer_Dealer = BJKGamePlayer::loadData(pieces[4], table);
    state->dealerGetCardDelay = textIntValue(pieces[5]);
    eng::Array* cardLists[2] = {state->pokerCardList_NotDeal, state->pokerCardList_Recycle};
    for (int i = 0; i < 2; ++i) {
        if (textIntValue(pieces[6 + i]) == 0) continue;
        for (const std::string& record : splitPieces(pieces[6 + i], kListSeparator)) {
            cardLists[i]->addObject(BJKPokerCard::loadData(record));
        }
    }
    if (textIntValue(pieces[8]) != 0) {
        for (const std::string& record : splitPieces(pieces[8], kListSeparator)) {
            GameResultHistory* entry = GameResultHistory::create();
            entry->loadString(eng::String::create(record));
            state->result_History->addObject(entry);
        }
    }
    if (textIntValue(pieces[9]) != 0) {
        GameResultHistory* entry = GameResultHistory::create();
        entry->loadString(eng::String::create(pieces[9]));
        state->result_HistoryThisHand = entry;
    }
    return state;
}
