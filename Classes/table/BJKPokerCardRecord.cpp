// The card's record in the saved hand: nine "_"-separated fields.
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameState.h"
#include "TextUtils.h"
#include "engine/Log.h"

namespace {
constexpr int kLastSuit = 4;  // suits 0 to 3 are in play; 4 is still read and written
}

eng::String* BJKPokerCard::saveData() const {
    std::string text;
    appendData(text);
    return eng::String::create(text);
}

void BJKPokerCard::appendData(std::string& out) const {
    const char sep = GameState::kItemSeparator;
    appendInteger(out, cardValue);
    out += sep;
    out += isShow ? '1' : '0';
    out += sep;
    out += isRemove ? '1' : '0';
    out += sep;
    if (cardSuit >= 0 && cardSuit <= kLastSuit) {
        appendInteger(out, static_cast<int>(cardSuit));
        out += sep;
    } else {
        eng::log("card suit error!!");
    }
    for (float rotation : {rotation_Speed, rotation_Now, rotation_Target}) {
        appendNumber(out, rotation);
        out += sep;
    }
    appendPoint(out, position_Now);
    out += sep;
    appendPoint(out, position_Target);
}

BJKPokerCard* BJKPokerCard::loadData(const std::string& text) {
    std::vector<std::string> fields = splitPieces(text, GameState::kItemSeparator);
    if (fields.size() != 9) return nullptr;
    auto* card = new BJKPokerCard();
    card->autorelease();
    card->cardValue = textIntValue(fields[0]);
    if (!GameState::readFlag(fields[1], card->isShow)) eng::log("poker Card is Show error!");
    if (!GameState::readFlag(fields[2], card->isRemove)) eng::log("poker Card is Remove error!");
    int suit = textIntValue(fields[3]);
    if (suit >= 0 && suit <= kLastSuit) {
        card->cardSuit = static_cast<Suit>(suit);
    } else {
        eng::log("poker card suit error!!");
    }
    card->rotation_Speed = textFloatValue(fields[4]);
    card->rotation_Now = textFloatValue(fields[5]);
    card->rotation_Target = textFloatValue(fields[6]);
    card->position_Now = Config::stringToPoint(fields[7]);
    card->position_Target = Config::stringToPoint(fields[8]);
    card->frontPageString = tableServices::pokerCardName(card->cardSuit, card->cardValue);
    card->backPageString = tableServices::pokerCardBgName();
    card->cardShowScaleX = card->isShow ? 1.0f : -1.0f;
    card->setcardSprite(
        tableServices::createSprite(card->isShow ? card->frontPageString : card->backPageString));
    card->cardSprite->setPosition(card->position_Now);
    card->cardSprite->setRotation(card->rotation_Now);
    return card;
}
