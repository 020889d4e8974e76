// The seat's record in the saved hand: ";"-terminated fields, 23 for the dealer and 57 for
// the user (55 in the older form, without UserCheckedInsurance and isScheduled).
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

enum class Kind { Type, Me, Nation, Name, Bool, Int, CardList, ChipList, Cards };

// One field of the record, in record order.
struct Field {
    const char* name;
    Kind kind;
    bool userOnly;
    bool (Seat::*getBool)() const;
    void (Seat::*setBool)(bool);
    int (Seat::*getInt)() const;
    void (Seat::*setInt)(int);
    eng::Array* (Seat::*getList)() const;
};

#define BOOL_FIELD(name, user) \
    { #name, Kind::Bool, user, &Seat::get##name, &Seat::set##name, nullptr, nullptr, nullptr }
#define INT_FIELD(name, user) \
    { #name, Kind::Int, user, nullptr, nullptr, &Seat::get##name, &Seat::set##name, nullptr }
#define LIST_FIELD(name, kind) \
    { #name, kind, true, nullptr, nullptr, nullptr, nullptr, &Seat::get##name }

const Field kFields[] = {
    {"gamePlayerType", Kind::Type, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"isMe", Kind::Me, false, &Seat::getisMe, &Seat::setisMe, nullptr, nullptr, nullptr},
    {"gamePlayerNation", Kind::Nation, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"gamePlayerName", Kind::Name, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    BOOL_FIELD(isEverDone, false),
    BOOL_FIELD(isDealDone, false),
    BOOL_FIELD(isHitDone, false),
    BOOL_FIELD(isStandDone, false),
    BOOL_FIELD(isDoubleDone, false),
    BOOL_FIELD(isSplitDone, false),
    BOOL_FIELD(isInsuranceDone, false),
    BOOL_FIELD(isSplit, false),
    BOOL_FIELD(isAllEnd, false),
    BOOL_FIELD(isInsurance, false),
    BOOL_FIELD(UserCheckedInsurance, true),
    BOOL_FIELD(isScheduled, true),
    BOOL_FIELD(isAllInsuranceEnd, false),
    BOOL_FIELD(isResultConfirmPop, false),
    BOOL_FIELD(isResultConfirm, false),
    BOOL_FIELD(isBlackJack, false),
    BOOL_FIELD(isStand, false),
    BOOL_FIELD(isBust, false),
    BOOL_FIELD(isDouble, true),
    BOOL_FIELD(isHitOn19, true),
    BOOL_FIELD(isHitOn20, true),
    BOOL_FIELD(isStandLess6, true),
    BOOL_FIELD(isGambledAllChips, true),
    INT_FIELD(currentCardsValue, false),
    {"currentCardList", Kind::CardList, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    INT_FIELD(cardCount, true),
    INT_FIELD(cashAcount, true),
    INT_FIELD(cashDownAcount, true),
    INT_FIELD(cashDownExtendAcount, true),
    INT_FIELD(cashDownInsuranceAcount, true),
    INT_FIELD(cashDownIntial, true),
    BOOL_FIELD(isChips_UserCashList_Change, true),
    BOOL_FIELD(isChips_UserCashList_NeedOptimize, true),
    BOOL_FIELD(isAllEnd_Extend, true),
    BOOL_FIELD(isResultConfirmPop_Extend, true),
    BOOL_FIELD(isResultConfirm_Extend, true),
    BOOL_FIELD(isBust_Extend, true),
    BOOL_FIELD(isStand_Extend, true),
    BOOL_FIELD(isBlackJack_Extend, true),
    BOOL_FIELD(isDouble_Extend, true),
    BOOL_FIELD(isHitOn19_Extend, true),
    BOOL_FIELD(isHitOn20_Extend, true),
    BOOL_FIELD(isStandLess6_Extend, true),
    INT_FIELD(currentCardsValue_Extend, true),
    INT_FIELD(cardCount_Extend, true),
    LIST_FIELD(chips_UserCashList_Stack, Kind::ChipList),
    LIST_FIELD(chips_UserCashList_Remove, Kind::ChipList),
    LIST_FIELD(chips_UserCashDownList, Kind::ChipList),
    LIST_FIELD(chips_UserCashDownList_Extend, Kind::ChipList),
    LIST_FIELD(chips_UserCashDownList_Insurance, Kind::ChipList),
    LIST_FIELD(chips_UserCashLost, Kind::ChipList),
    {"pokerCardList_Deal", Kind::Cards, false, nullptr, nullptr, nullptr, nullptr,
     &Seat::getpokerCardList_Deal},
    LIST_FIELD(pokerCardList_Deal_Extend, Kind::Cards),
};

#undef BOOL_FIELD
#undef INT_FIELD
#undef LIST_FIELD

constexpr std::size_t kDealerFields = 23;
constexpr std::size_t kUserFields = 57;
constexpr std::size_t kOlderUserFields = 55;

bool isOlderFormGap(const Field& field) {
    return field.setBool == &Seat::setUserCheckedInsurance ||
           field.setBool == &Seat::setisScheduled;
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
    if (!user && gamePlayerType != GAME_PLAYER_DEALER) return;
    for (const Field& field : kFields) {
        if (field.userOnly && !user) continue;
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
    if (user ? pieces.size() != kUserFields && pieces.size() != kOlderUserFields
             : pieces.size() != kDealerFields) {
        return nullptr;
    }
    const bool older = user && pieces.size() == kOlderUserFields;
    if (user) {
        if (GameStatistics* statistics = tableServices::applicationStatistics()) {
            statistics->setDataIsOldVersion(older);
        }
    }
    const char* const where = user ? " in user is error!!" : " in dealer is error!!";
    std::size_t at = 0;
    for (const Field& field : kFields) {
        if (field.userOnly && !user) continue;
        if (older && isOlderFormGap(field)) continue;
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
