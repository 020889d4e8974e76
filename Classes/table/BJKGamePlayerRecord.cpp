// The seat's record in the saved hand: ";"-terminated fields, 23 for the dealer and 58 for
// the user. Older forms are read too: 57 fields without the last bet, and 55 without the last
// bet, UserCheckedInsurance and isScheduled.
#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "GameState.h"
#include "GameStatistics.h"
#include "TextUtils.h"
#include "engine/Log.h"

namespace {

using Seat = BJKGamePlayer;
using Field = BJKGamePlayer::RecordField;
using Kind = Field::Kind;

// Whether a field is in the dealer's record too, and whether the per-round reset clears it.
constexpr bool kBoth = false, kUser = true;
constexpr bool kKept = false, kRound = true;

#define BOOL_FIELD(name, who, reset) \
    { #name, Kind::Bool, who, reset, &Seat::get##name, &Seat::set##name, nullptr, nullptr, nullptr }
#define INT_FIELD(name, who, reset) \
    { #name, Kind::Int, who, reset, nullptr, nullptr, &Seat::get##name, &Seat::set##name, nullptr }
#define LIST_FIELD(name, kind, who, reset) \
    { #name, kind, who, reset, nullptr, nullptr, nullptr, nullptr, &Seat::get##name }

}  // namespace

const std::vector<Field>& BJKGamePlayer::recordFields() {
    static const std::vector<Field> fields = {
        {"gamePlayerType", Kind::Type, kBoth, kKept, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"isMe", Kind::Me, kBoth, kKept, &Seat::getisMe, &Seat::setisMe, nullptr, nullptr, nullptr},
        {"gamePlayerNation", Kind::Nation, kBoth, kKept, nullptr, nullptr, nullptr, nullptr,
         nullptr},
        {"gamePlayerName", Kind::Name, kBoth, kKept, nullptr, nullptr, nullptr, nullptr, nullptr},
        BOOL_FIELD(isEverDone, kBoth, kRound),
        BOOL_FIELD(isDealDone, kBoth, kRound),
        BOOL_FIELD(isHitDone, kBoth, kRound),
        BOOL_FIELD(isStandDone, kBoth, kRound),
        BOOL_FIELD(isDoubleDone, kBoth, kRound),
        BOOL_FIELD(isSplitDone, kBoth, kRound),
        BOOL_FIELD(isInsuranceDone, kBoth, kRound),
        BOOL_FIELD(isSplit, kBoth, kRound),
        BOOL_FIELD(isAllEnd, kBoth, kRound),
        BOOL_FIELD(isInsurance, kBoth, kRound),
        BOOL_FIELD(UserCheckedInsurance, kUser, kRound),
        BOOL_FIELD(isScheduled, kUser, kKept),
        BOOL_FIELD(isAllInsuranceEnd, kBoth, kRound),
        BOOL_FIELD(isResultConfirmPop, kBoth, kRound),
        BOOL_FIELD(isResultConfirm, kBoth, kRound),
        BOOL_FIELD(isBlackJack, kBoth, kRound),
        BOOL_FIELD(isStand, kBoth, kRound),
        BOOL_FIELD(isBust, kBoth, kRound),
        BOOL_FIELD(isDouble, kUser, kRound),
        BOOL_FIELD(isHitOn19, kUser, kRound),
        BOOL_FIELD(isHitOn20, kUser, kRound),
        BOOL_FIELD(isStandLess6, kUser, kRound),
        BOOL_FIELD(isGambledAllChips, kUser, kRound),
        INT_FIELD(currentCardsValue, kBoth, kRound),
        {"currentCardList", Kind::CardList, kBoth, kRound, nullptr, nullptr, nullptr, nullptr,
         nullptr},
        INT_FIELD(cardCount, kUser, kRound),
        INT_FIELD(cashAcount, kUser, kKept),
        INT_FIELD(cashDownAcount, kUser, kRound),
        INT_FIELD(cashDownExtendAcount, kUser, kKept),
        INT_FIELD(cashDownInsuranceAcount, kUser, kKept),
        INT_FIELD(cashDownIntial, kUser, kRound),
        BOOL_FIELD(isChips_UserCashList_Change, kUser, kRound),
        BOOL_FIELD(isChips_UserCashList_NeedOptimize, kUser, kKept),
        BOOL_FIELD(isAllEnd_Extend, kUser, kRound),
        BOOL_FIELD(isResultConfirmPop_Extend, kUser, kRound),
        BOOL_FIELD(isResultConfirm_Extend, kUser, kRound),
        BOOL_FIELD(isBust_Extend, kUser, kRound),
        BOOL_FIELD(isStand_Extend, kUser, kRound),
        BOOL_FIELD(isBlackJack_Extend, kUser, kRound),
        BOOL_FIELD(isDouble_Extend, kUser, kRound),
        BOOL_FIELD(isHitOn19_Extend, kUser, kRound),
        BOOL_FIELD(isHitOn20_Extend, kUser, kRound),
        BOOL_FIELD(isStandLess6_Extend, kUser, kRound),
        INT_FIELD(currentCardsValue_Extend, kUser, kRound),
        INT_FIELD(cardCount_Extend, kUser, kRound),
        // The user's own chips stay on the table from one round to the next.
        LIST_FIELD(chips_UserCashList_Stack, Kind::ChipList, kUser, kKept),
        LIST_FIELD(chips_UserCashList_Remove, Kind::ChipList, kUser, kKept),
        LIST_FIELD(chips_UserCashDownList, Kind::ChipList, kUser, kRound),
        LIST_FIELD(chips_UserCashDownList_Extend, Kind::ChipList, kUser, kRound),
        LIST_FIELD(chips_UserCashDownList_Insurance, Kind::ChipList, kUser, kRound),
        LIST_FIELD(chips_UserCashLost, Kind::ChipList, kUser, kRound),
        LIST_FIELD(pokerCardList_Deal, Kind::Cards, kBoth, kRound),
        LIST_FIELD(pokerCardList_Deal_Extend, Kind::Cards, kUser, kRound),
        INT_FIELD(lastBet, kUser, kKept),
    };
    return fields;
}

#undef BOOL_FIELD
#undef INT_FIELD
#undef LIST_FIELD

bool BJKGamePlayer::hasRecordField(const RecordField& field) const {
    return gamePlayerType == GAME_PLAYER_USER || !field.userOnly;
}

void BJKGamePlayer::copyRecordFields(const BJKGamePlayer* from) {
    if (!from) return;
    for (const Field& field : recordFields()) {
        if (!hasRecordField(field)) continue;
        switch (field.kind) {
            case Kind::Type:
                gamePlayerType = from->gamePlayerType;
                break;
            case Kind::Nation:
                setgamePlayerNation(from->gamePlayerNation);
                break;
            case Kind::Name:
                setgamePlayerName(from->gamePlayerName);
                break;
            case Kind::Me:
            case Kind::Bool:
                (this->*field.setBool)((from->*field.getBool)());
                break;
            case Kind::Int:
                (this->*field.setInt)((from->*field.getInt)());
                break;
            case Kind::CardList:
                currentCardList = from->currentCardList;
                break;
            case Kind::ChipList:
            case Kind::Cards:
                break;
        }
    }
}

void BJKGamePlayer::resetRecordFields() {
    for (const Field& field : recordFields()) {
        if (!field.perRound) continue;
        switch (field.kind) {
            case Kind::Bool:
                (this->*field.setBool)(false);
                break;
            case Kind::Int:
                (this->*field.setInt)(0);
                break;
            case Kind::CardList:
                currentCardList = GAME_CARD_LIST_DEAL;
                break;
            case Kind::ChipList:
            case Kind::Cards:
                (this->*field.getList)()->removeAllObjects();
                break;
            case Kind::Type:
            case Kind::Me:
            case Kind::Nation:
            case Kind::Name:
                break;
        }
    }
}

namespace {

constexpr std::size_t kDealerFields = 23;
constexpr std::size_t kUserFields = 58;
constexpr std::size_t kUserFieldsWithoutLastBet = 57;
constexpr std::size_t kOlderUserFields = 55;

bool isOlderFormGap(const Field& field) {
    return field.setBool == &Seat::setUserCheckedInsurance ||
           field.setBool == &Seat::setisScheduled;
}

bool isLastBet(const Field& field) {
    return field.setInt == &Seat::setlastBet;
}

void appendTextOrZero(std::string& out, const eng::String* text) {
    if (text && !text->getString().empty()) {
        out += text->getString();
    } else {
        out += '0';
    }
}

}  // namespace

eng::String* BJKGamePlayer::saveData() {
    std::string text;
    appendData(text);
    return eng::String::create(text);
}

void BJKGamePlayer::appendData(std::string& out) {
    const bool user = gamePlayerType == GAME_PLAYER_USER;
    for (const Field& field : recordFields()) {
        if (!hasRecordField(field)) continue;
        switch (field.kind) {
            case Kind::Type:
                appendInteger(out, static_cast<int>(gamePlayerType));
                break;
            case Kind::Nation:
                appendTextOrZero(out, gamePlayerNation);
                break;
            case Kind::Name:
                appendTextOrZero(out, gamePlayerName);
                break;
            case Kind::Me:
            case Kind::Bool:
                out += (this->*field.getBool)() ? '1' : '0';
                break;
            case Kind::Int:
                appendInteger(out, (this->*field.getInt)());
                break;
            case Kind::CardList:
                if (currentCardList == GAME_CARD_LIST_DEAL ||
                    currentCardList == GAME_CARD_LIST_EXTEND) {
                    appendInteger(out, static_cast<int>(currentCardList));
                } else {
                    eng::log(user ? "gamePlayer user player List error!!"
                                  : "gamePlayer Dealer Player List error!!");
                    continue;  // the field is left out
                }
                break;
            case Kind::ChipList:
                GameState::appendList<BJKChip>(out, (this->*field.getList)());
                break;
            case Kind::Cards:
                GameState::appendList<BJKPokerCard>(out, (this->*field.getList)());
                break;
        }
        out += GameState::kFieldSeparator;
    }
}

BJKGamePlayer* BJKGamePlayer::loadData(const std::string& text, BJKGamePlayScene* table) {
    auto* seat = new BJKGamePlayer();
    seat->autorelease();
    seat->setgameplayScreen(table);
    std::vector<std::string> pieces = splitPieces(text, GameState::kFieldSeparator);
    const int type = pieces.empty() ? 0 : textIntValue(pieces[0]);
    if (type != GAME_PLAYER_DEALER && type != GAME_PLAYER_USER) {
        eng::log("gamePlayer load Data error!!");
        return seat;
    }
    const bool user = type == GAME_PLAYER_USER;
    if (user ? pieces.size() != kUserFields && pieces.size() != kUserFieldsWithoutLastBet &&
                   pieces.size() != kOlderUserFields
             : pieces.size() != kDealerFields) {
        return nullptr;
    }
    const bool older = user && pieces.size() == kOlderUserFields;
    const bool withoutLastBet = user && pieces.size() != kUserFields;
    if (user) {
        if (GameStatistics* statistics = tableServices::applicationStatistics()) {
            statistics->setDataIsOldVersion(older);
        }
    }
    const char* const where = user ? " in user is error!!" : " in dealer is error!!";
    std::size_t at = 0;
    for (const Field& field : recordFields()) {
        if (field.userOnly && !user) continue;
        if (older && isOlderFormGap(field)) continue;
        if (withoutLastBet && isLastBet(field)) continue;  // no REBET after such a hand
        const std::string& piece = pieces[at++];
        bool flag = false;
        switch (field.kind) {
            case Kind::Type:
                seat->gamePlayerType = static_cast<GAME_PLAYER_TYPE>(type);
                break;
            case Kind::Nation:
                seat->setgamePlayerNation(eng::String::create(piece == "0" ? "" : piece));
                break;
            case Kind::Name:
                seat->setgamePlayerName(eng::String::create(piece == "0" ? "" : piece));
                break;
            case Kind::Me:
                if (GameState::readFlag(piece, flag)) {
                    seat->setisMe(flag);
                } else {
                    eng::log("is Me in dealer is error!!");
                }
                break;
            case Kind::Bool:
                if (field.setBool == &Seat::setisScheduled) {
                    seat->setisScheduled(false);  // a running insurance timer is not carried over
                } else if (GameState::readFlag(piece, flag)) {
                    (seat->*field.setBool)(flag);
                } else if (field.setBool != &Seat::setUserCheckedInsurance) {
                    eng::log("set%s%s", field.name, where);
                }
                break;
            case Kind::Int:
                (seat->*field.setInt)(textIntValue(piece));
                break;
            case Kind::CardList: {
                int list = textIntValue(piece);
                if (list == GAME_CARD_LIST_DEAL || list == GAME_CARD_LIST_EXTEND) {
                    seat->setcurrentCardList(static_cast<GAME_CARD_LIST>(list));
                } else {
                    eng::log(user ? "setcurrentCardList in user is error!!"
                                  : "currentCardList in dealer is error!!");
                }
                break;
            }
            case Kind::ChipList: {
                eng::Array* list = (seat->*field.getList)();
                if (textIntValue(piece) == 0) break;
                for (const std::string& record : splitPieces(piece, GameState::kListSeparator)) {
                    BJKChip* chip = BJKChip::loadData(record);
                    if (!chip) continue;
                    list->addObject(chip);
                    if (list == seat->chips_UserCashList_Stack) {
                        seat->chips_UserCashList->addObject(chip);
                    }
                }
                break;
            }
            case Kind::Cards: {
                eng::Array* list = (seat->*field.getList)();
                if (textIntValue(piece) == 0) break;
                for (const std::string& record : splitPieces(piece, GameState::kListSeparator)) {
                    list->addObject(BJKPokerCard::loadData(record));
                }
                break;
            }
        }
    }
    return seat;
}
