#pragma once
// One seat at the table: the dealer's or the user's. It holds up to two hands (the split
// hand's fields end in _Extend), the user's chips in their lists with the totals derived from
// them, the flags the round controller reads and writes, the cues and the card layout slots.
#include <string>
#include <vector>

#include "BJKClue.h"
#include "GameEnums.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Property.h"
#include "engine/Ref.h"

class BJKGamePlayScene;
class BJKChip;
class BJKPokerCard;
class InputState;
class ChipsValueTypeStatistics;

class BJKGamePlayer : public eng::Ref {
public:
    BJKGamePlayer();
    BJKGamePlayer(GAME_PLAYER_TYPE type, BJKGamePlayScene* scene);
    static BJKGamePlayer* create(GAME_PLAYER_TYPE type, BJKGamePlayScene* scene);
    ~BJKGamePlayer() override;

    ENG_PROPERTY(bool, isMe)
    ENG_PROPERTY(bool, isDoneSteady)
    ENG_PROPERTY(bool, isScheduled)
    ENG_PROPERTY(BJKGamePlayScene*, gameplayScreen)
    ENG_PROPERTY(GAME_PLAYER_TYPE, gamePlayerType)
    ENG_PROPERTY_RETAIN(eng::String*, gamePlayerNation)
    ENG_PROPERTY_RETAIN(eng::String*, gamePlayerName)
    ENG_PROPERTY_REF(eng::Point, deal_Position)
    ENG_PROPERTY(float, deal_Rotation)
    ENG_PROPERTY(int, deal_Width)
    ENG_PROPERTY(int, deal_Height)
    ENG_PROPERTY_REF(eng::Point, hit_Position)
    ENG_PROPERTY_REF(eng::Point, stand_Position)
    ENG_PROPERTY_REF(eng::Point, double_Position)
    ENG_PROPERTY_REF(eng::Point, split_Position)
    ENG_PROPERTY_REF(eng::Point, insurance_Position)
    ENG_PROPERTY_REF(eng::Point, value_Position)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Insurance_Win)
    ENG_PROPERTY(bool, UserCheckedInsurance)
    ENG_PROPERTY(bool, isPlaceYourBetClue)
    ENG_PROPERTY(bool, isDealEnable)
    ENG_PROPERTY(bool, isHitEnable)
    ENG_PROPERTY(bool, isStandEnable)
    ENG_PROPERTY(bool, isDoubleEnable)
    ENG_PROPERTY(bool, isInsuranceEnable)
    ENG_PROPERTY(bool, isSplitEnable)
    ENG_PROPERTY(bool, isDealDone)
    ENG_PROPERTY(bool, isHitDone)
    ENG_PROPERTY(bool, isStandDone)
    ENG_PROPERTY(bool, isDoubleDone)
    ENG_PROPERTY(bool, isSplitDone)
    ENG_PROPERTY(bool, isInsuranceDone)
    // The cues, built by clueIntial and released with the seat.
    ENG_PROPERTY_RETAIN(BJKClue*, clue_PlaceYourBets)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_Deal)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_Hit)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_Stand)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_Double)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_Split)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_Insurance)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_CardNumberValue)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_InsuranceChipValue)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_BetChipValue)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_ShowMinBets_Sprite)
    ENG_PROPERTY_RETAIN(BJKClue*, clue_ShowMinBets_Number)
    ENG_PROPERTY(GAME_CARD_LIST, currentCardList)
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashList)
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashList_Stack)
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashDownList)
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashDownList_Extend)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Extend_Position)
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashDownList_Insurance)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Insurance_Position)
    ENG_PROPERTY(int, cashAcount)
    ENG_PROPERTY(int, cashDownAcount)
    ENG_PROPERTY(int, cashDownExtendAcount)
    ENG_PROPERTY(int, cashDownInsuranceAcount)
    ENG_PROPERTY(bool, isChipsSteady)
    ENG_PROPERTY(bool, isGambledAllChips)
    ENG_PROPERTY(bool, isSplit)
    ENG_PROPERTY(bool, isHitClueShow)
    ENG_PROPERTY(bool, isResultConfirmPop)
    ENG_PROPERTY(bool, isResultConfirmPop_Extend)
    ENG_PROPERTY(bool, isResultConfirm)
    ENG_PROPERTY(bool, isBust)
    ENG_PROPERTY(bool, isStand)
    ENG_PROPERTY(bool, isBlackJack)
    ENG_PROPERTY(bool, isHitOn19)
    ENG_PROPERTY(bool, isHitOn20)
    ENG_PROPERTY(bool, isStandLess6)
    ENG_PROPERTY(bool, isDouble_Extend)
    ENG_PROPERTY(bool, isBust_Extend)
    ENG_PROPERTY(bool, isStand_Extend)
    ENG_PROPERTY(bool, isBlackJack_Extend)
    ENG_PROPERTY(bool, isHitOn19_Extend)
    ENG_PROPERTY(bool, isHitOn20_Extend)
    ENG_PROPERTY(bool, isStandLess6_Extend)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_Deal)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_Deal_Extend)
    ENG_PROPERTY_REF(eng::Point, extend_Position)
    ENG_PROPERTY(bool, isCardValueClueShow)
    ENG_PROPERTY(bool, isDealClueShow)
    ENG_PROPERTY(bool, isStandClueShow)
    ENG_PROPERTY(bool, isDoubleClueShow)
    ENG_PROPERTY(bool, isSplitClueShow)
    ENG_PROPERTY(bool, isInsuranceClueShow)
    ENG_PROPERTY(bool, isShowMinBetsClueShow)
    ENG_PROPERTY(bool, isEverDone)
    ENG_PROPERTY(int, cashDownIntial)
    ENG_PROPERTY(bool, isChips_UserCashList_Change)
    ENG_PROPERTY(bool, isChips_UserCashList_NeedOptimize)

protected:
    eng::Array* chipsValueTypeStatistics_List = nullptr;

public:
    virtual eng::Array* getchipsValueTypeStatistics_List() const {
        return chipsValueTypeStatistics_List;
    }

    ENG_PROPERTY_RETAIN(eng::Array*, chipsValueType_List)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashList_VesselsOut)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashList_Win)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashList_Remove_Position)
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashList_Remove)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Position)
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashLost)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashLost_Position)
    ENG_PROPERTY(bool, isInsurance)
    ENG_PROPERTY(bool, isCardsSteady)
    ENG_PROPERTY(int, confirmPopDelay)
    ENG_PROPERTY(bool, isAllEnd)
    ENG_PROPERTY(bool, isAllInsuranceEnd)
    ENG_PROPERTY(bool, isDouble)
    ENG_PROPERTY(int, currentCardsValue)
    ENG_PROPERTY(int, cardCount)
    ENG_PROPERTY_RETAIN(eng::Array*, cardShowMode_Arr)
    ENG_PROPERTY(bool, isAllEnd_Extend)
    ENG_PROPERTY(bool, isResultConfirm_Extend)
    ENG_PROPERTY(int, currentCardsValue_Extend)
    ENG_PROPERTY(int, cardCount_Extend)

protected:
    eng::Point touchBegan_Position;
    eng::Point touchEnded_Position;
    int showMinBetsClue_Time = 0;
    // One "x_y" text per stack place, vessel order: a place for every denomination.
    eng::Array* chips_UserCashList_Vessels = nullptr;

public:
    // Construction and the per-round reset.
    void intialPlayer();
    void intialUserControlDone();
    void intialUserClue();
    void intialUserClueBasic();
    // Builds the cues and the button positions; a seat without cue assets keeps its positions.
    virtual void clueIntial();
    // The per-frame cue animation of each seat kind; the cues draw nothing without assets.
    virtual void clueUpdate(float dt);
    virtual void clueDraw(float dt);
    // --- Cues (the seat's cue routines).
    // Which cues the flags want this frame, each then animated one step.
    void userClueUpdate(float dt);
    // The dealer's total, shown once the user's decisions are over and the hole card is up.
    void dealerClueUpdate(float dt);
    // Lets go of the twelve cues (the seat's destructor).
    void clueRelease();
    // --- End of cues.

    // Steadiness.
    bool isSteady();
    void steadyRefresh();
    void doneSteadyRefresh();
    void cardsSteadyRefresh();
    bool isPokerCardListSteady(eng::Array* list);
    bool isPokerCardListShowSteady_2Cards(eng::Array* list) const;
    bool isInsuranceEnd() const;
    bool isCurrentList_BustNotAllEnd() const;
    // The dealer's hand, as its peek reads it: the up card is an ace; the first two cards are
    // a ten-valued card and an ace, either way round; the first two cards have landed.
    bool isAceUp() const;
    bool isPeekBlackJack() const;
    bool isFirstTwoCardsAtRest() const;

    // Hands.
    void showCards(eng::Array* list);
    void cardsZorderRefresh(eng::Array* list);
    // Sends a card to where the n-th card of a hand (from 0) lies: slots 0-5 hold the first
    // six; every further six cards start a new row of the same slots, shifted by the seat's
    // row step, so that the corners of the cards beneath stay in sight.
    void sendCardToSlot(BJKPokerCard* card, std::size_t n) const;
    // REBET: after a hand, before anything is bet, one tap puts the last hand's bet back
    // on the bet spot from the cash, when the cash holds it.
    BJKClue* getclue_Rebet() const { return rebetClue_.get(); }
    const eng::Point& getrebet_Position() const { return rebet_Position; }
    bool isRebetOffered() const;
    // The last hand's bet when it was dealt, which REBET puts back; kept with the saved hand.
    int getlastBet() const { return lastBet; }
    void setlastBet(int bet) { lastBet = bet; }
    // NO beside INSURANCE: a tap on it declines the offer at once, as its timer would.
    BJKClue* getclue_Decline() const { return declineClue_.get(); }
    const eng::Point& getdecline_Position() const { return decline_Position; }
    // Insurance offered against a blackjack is even money: it wins exactly the bet whatever
    // the dealer holds (the insurance pays 2 to 1 on half the bet, the blackjack 3 to 2).
    bool isEvenMoneyOffer() const;
    // The key of the insurance offer's timer on the table scene.
    static constexpr const char* kInsuranceTimer = "userCheckInsuranced";
    // The cash's stack places ("gameplay_chips_region1" on): one for each denomination, so
    // that whatever the cash holds, every kind has a stack of its own.
    static constexpr int kChipStackPlaces = 12;
    // The total a hand's cue shows: "7/17" while an ace counts 11 below 21, "BUST 24" for a
    // bust hand, else the total. The dealer's shows one total, or "BUST 26".
    static std::string handTotalText(eng::Array* hand, int total);
    static std::string dealerTotalText(eng::Array* hand, int total);
    // The landed cards of a hand counted with every ace as 1 (the hand's total, the cue and
    // the bot all count from it); `aceLanded`, when given, tells whether an ace has landed.
    static int landedHardTotal(eng::Array* hand, bool* aceLanded = nullptr);
    // Where the dealer's total stands: its place left of the cards, or right of them for a
    // bust's words.
    eng::Point dealerTotalPosition() const;
    void resultConfirmToDo();
    void resultConfirmToDo_Extend();
    void listSwitchIn(GAME_CARD_LIST list);
    void listSwitchOut(GAME_CARD_LIST list);
    void cardValueCalculateRefresh();
    void card_chip_done_refresh();
    // The hand being played and its bet.
    eng::Array* currentCardListArray() const;
    eng::Array* currentBetList() const;
    eng::Point chipsVesselPosition(int vessel) const;
    int getshowMinBetsClue_Time() const { return showMinBetsClue_Time; }
    const eng::Point& gettouchBegan_Position() const { return touchBegan_Position; }

    void update(float dt);
    void draw(float dt);

    // Player actions.
    void handleInput(InputState* input);
    void userActionsMade(InputState* input);
    void userControlUpdate(float dt);
    void hitToDo();
    void standToDo();
    void doubleToDo();
    void splitToDo();
    void InsuranceToDo();
    void userCheckInsuranced(float dt);
    // Price of insurance for the opening bet, and whether the cash covers it.
    int insurancePrice() const;
    bool isInsuranceAffordable() const;
    // The insurance question of this round is open: the dealer shows an ace and the user,
    // who could buy insurance, has neither answered nor acted.
    bool isInsuranceQuestionOpen() const;
    // The dealer's peek is over and leaves the hand to the user: the dealer's first two cards
    // have landed, the insurance question is closed and the dealer holds no blackjack (which
    // ends the hand before any decision).
    bool isPeekOver() const;
    // The hit region: the word HIT, and the felt where nothing else lies (no card, chip, cue,
    // button, money box or shoe), so that no tap on something shown hits.
    bool isInHitRegion(const eng::Point& point) const;

    // Chips.
    int getMaxChipsValueType(int amount) const;
    int getBigChipsValueType(int amount) const;
    int getSmallChipsValueType(int amount) const;
    eng::String* selectChipValueTexture(int value) const;
    eng::Array* chips_ExchangeCreate(int amount);
    eng::Array* chips_ExchangeCreateSmall(int amount);
    eng::Array* addChipsByValue(int amount);
    eng::Array* chips_Exchange(int amount);
    void chips_Remove(int value, int number);
    void cashDownAll();
    void cashDownBackAll();
    void order_Chips_UserList();
    void chips_UserCashList_ChangeRefresh();
    void chipsValueTypeStatistics_List_Refresh();
    ChipsValueTypeStatistics* getChipsValueTypeStatistics(int value) const;
    int chips_GetUserCash(eng::Array* list) const;
    void chip_UserCash_AccountRefresh();
    void chip_UserCashDown_AccountRefresh();
    void chip_User_AccountRefresh();
    bool isChipsListSteady(eng::Array* list) const;
    void chipsSteadyRefresh();
    bool isChipsRemoveLoseSteady() const;
    bool chipsTooMany_Optimize();
    bool chipsTypeTooFew_Optimize();
    void chips_Optimize();
    void chipsZorderRefresh(eng::Array* list);
    void chipUpdate(float dt);
    void chipDraw(float dt);
    static int chipValueToShowMode(int value);
    // A new cash chip of one denomination owned by this seat, added to the table.
    BJKChip* createChip(int value, const eng::Point& position);
    // Takes a chip off the table (its picture) and out of every list of this seat.
    void removeChipFromTable(BJKChip* chip);

    // The seat's record in the saved hand (empty for a seat that is neither the dealer's nor
    // the user's), and a new seat read from one, attached to `table`: null for a wrong field
    // count, an unread default seat for an unknown seat type.
    eng::String* saveData();
    void appendData(std::string& out);  // the record appended to `out`
    static BJKGamePlayer* loadData(const std::string& text, BJKGamePlayScene* table);

    // One field of the seat's record. The list of them, in record order, is the one place
    // that names the saved fields: saving, reading, the restore's copy into the live seat
    // and the per-round reset all go through it.
    struct RecordField {
        enum class Kind { Type, Me, Nation, Name, Bool, Int, CardList, ChipList, Cards };
        const char* name;
        Kind kind;
        bool userOnly;  // not in the dealer's record
        bool perRound;  // reset by intialPlayer (lists: emptied)
        bool (BJKGamePlayer::*getBool)() const;
        void (BJKGamePlayer::*setBool)(bool);
        int (BJKGamePlayer::*getInt)() const;
        void (BJKGamePlayer::*setInt)(int);
        eng::Array* (BJKGamePlayer::*getList)() const;
    };
    static const std::vector<RecordField>& recordFields();
    // The fields of this seat's record: all of them for the user, the dealer's share else.
    bool hasRecordField(const RecordField& field) const;
    // Copies every field of this seat's record but the chip and card lists from `from` (the
    // restore rebuilds those with new sprites).
    void copyRecordFields(const BJKGamePlayer* from);

private:
    void loadChipVessels();
    // The per-round reset of the record's fields.
    void resetRecordFields();
    eng::Array* exchangeCreate(int amount, bool breakSingle);
    void dealCardToHand(eng::Array* hand);
    // Whether a cue other than HIT shows where the point lies.
    bool isOnOtherCue(const eng::Point& point) const;
    void rebetToDo();
    eng::RefPtr<BJKClue> rebetClue_;
    eng::RefPtr<BJKClue> declineClue_;
    eng::Point decline_Position;
    eng::Point rebet_Position;
    int lastBet = 0;
    void sendToBet(eng::Array* chips, eng::Array* bet, const eng::Point& spot, float xLow,
                   float xHigh, float yLow, float yHigh, bool raiseSprites);
    void updateExitingChips(eng::Array* list, const eng::Point& exit, float dt);
};
