#pragma once
// The hand in progress as one text: both seats with their flags, totals, chips and cards,
// the shoe and the discard pile card by card, the results history and the scene's flags and
// counter. Stored base64-encoded under "Game_States"; the table rebuilds itself from it.
//
// Pieces are separated by "@", seat fields by ";", list elements by "$", card and chip
// fields by "_" and point coordinates by ",".
//
// A GameState built for saving refers to the table's live seats and lists. One read from
// text holds seats, cards, chips and entries that exist only as the source of the rebuild.
// The application also keeps one for the first-run marker.
#include <string>

#include "GameResultHistory.h"
#include "engine/Containers.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class BJKGamePlayer;
class BJKGamePlayScene;

class GameState : public eng::Ref {
public:
    ENG_CREATE_FUNC(GameState)
    ~GameState() override;

    ENG_PROPERTY(bool, gameStatisticsSaves)
    ENG_PROPERTY(bool, isIntialNewHand)
    ENG_PROPERTY(bool, isNewHand)
    ENG_PROPERTY(bool, isIntialCard)
    ENG_PROPERTY(int, dealerGetCardDelay)
    ENG_PROPERTY(BJKGamePlayer*, gamePlayer_Dealer)
    ENG_PROPERTY(BJKGamePlayer*, gamePlayer_User)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_NotDeal)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_Recycle)
    ENG_PROPERTY_RETAIN(eng::Array*, result_History)
    ENG_PROPERTY(GameResultHistory*, result_HistoryThisHand)
    ENG_PROPERTY(bool, endFlag)

public:
    // The first-run marker stored under "fistTimeRun" ("" when there is none).
    std::string getFirstRun() const;
    void setFirstRun(const std::string& text);

    bool init();
    // The base64 text; new autoreleased string object.
    eng::String* saveData();
    // A new autoreleased state read from a base64 text, or null when it has not exactly ten
    // pieces. The seats are attached to `table`.
    static GameState* loadData(const std::string& text, BJKGamePlayScene* table);

    // Separators of the nested records.
    static constexpr char kPieceSeparator = '@';
    static constexpr char kFieldSeparator = ';';
    static constexpr char kListSeparator = '$';
    static constexpr char kItemSeparator = '_';

    // Appends each element's record followed by "$", or "0" for an empty list.
    template <class Item>
    static void appendList(std::string& out, eng::Array* list) {
        if (!list || list->count() == 0) {
            out += '0';
            return;
        }
        for (eng::Ref* object : *list) {
            static_cast<Item*>(object)->appendData(out);
            out += kListSeparator;
        }
    }
    // True for a piece whose value is 0 or 1; `flag` gets it.
    static bool readFlag(const std::string& piece, bool& flag);

protected:
    GameState() = default;
};
