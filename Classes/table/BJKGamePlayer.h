#pragma once
// One seat at the table: the dealer's or the user's. It holds up to two hands (the split
// hand's fields end in _Extend), the user's chips in their lists with the totals derived from
// them, the flags the round controller reads and writes, the cues and the card layout slots.
// The seat keeps no time of its own: each frame the table hands it the touch, runs the round
// controller, then calls the seats' update and draw.
//
// Where the seat's code is:
//   BJKGamePlayer.cpp          construction, the per-round reset, steadiness, the hands (their
//                              value, layout slots, switching between the two), update, draw
//   BJKGamePlayerActions.cpp   the user's side of a round: touches, what is offered each frame,
//                              the action bodies, the insurance offer, REBET, the hit region
//   BJKGamePlayerChips.cpp     the chips: denominations, making and paying amounts with change,
//                              the stack layout, tidying the cash, the chips' movement
//   BJKGamePlayerClues.cpp     the cues: building them, which are wanted each frame, the
//                              totals' texts, drawing
//   BJKGamePlayerRecord.cpp    the seat's record in the saved hand: the field table (the one
//                              list of the saved fields, by their saved names), saving,
//                              reading, the restore's copy and the per-round reset of those
//
// The flags are grouped below by the phase of the hand they belong to, each with what it
// means, who sets it and who reads it. "The controller" is the table's round controller
// (BJKGamePlaySceneRound.cpp, its settlement in BJKGamePlaySceneSettlement.cpp); "the control
// update" is userControlUpdate, run by every update of the user's seat; "the cue resets" are
// intialUserClue and intialUserClueBasic. The per-round reset (intialPlayer) clears every
// flag but those marked kept.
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

    // --- Who the seat is (kept).
    // The user's seat: set by the table right after construction; only saved.
    ENG_PROPERTY(bool, isMe)
    ENG_PROPERTY(BJKGamePlayScene*, gameplayScreen)  // the owning table, not retained
    ENG_PROPERTY(GAME_PLAYER_TYPE, gamePlayerType)
    ENG_PROPERTY_RETAIN(eng::String*, gamePlayerNation)  // created empty; only saved
    ENG_PROPERTY_RETAIN(eng::String*, gamePlayerName)    // created empty; only saved

    // --- Places on the table, from the position table: the buttons' by clueIntial at
    // construction, the others by every intialPlayer (the chips' on the user's seat only).
    // DEAL's touch rectangle: its picture's size, turned as it is drawn.
    ENG_PROPERTY_REF(eng::Point, deal_Position)
    ENG_PROPERTY(float, deal_Rotation)
    ENG_PROPERTY(int, deal_Width)
    ENG_PROPERTY(int, deal_Height)
    ENG_PROPERTY_REF(eng::Point, hit_Position)
    ENG_PROPERTY_REF(eng::Point, stand_Position)  // the same point as deal_Position
    ENG_PROPERTY_REF(eng::Point, double_Position)
    ENG_PROPERTY_REF(eng::Point, split_Position)
    ENG_PROPERTY_REF(eng::Point, insurance_Position)
    ENG_PROPERTY_REF(eng::Point, value_Position)  // the hand's total
    // Set at construction; the settlement starts insurance winnings at chips_UserCashList_Win.
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Insurance_Win)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashList_VesselsOut)  // new chips come, old go
    ENG_PROPERTY_REF(eng::Point, chips_UserCashList_Win)         // where winnings start
    ENG_PROPERTY_REF(eng::Point, chips_UserCashList_Remove_Position)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Position)  // the bet spot
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Extend_Position)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashDownList_Insurance_Position)
    ENG_PROPERTY_REF(eng::Point, chips_UserCashLost_Position)  // where lost chips go
    // How far the hand that is not being played lies aside (listSwitchIn, listSwitchOut).
    ENG_PROPERTY_REF(eng::Point, extend_Position)
    ENG_PROPERTY_RETAIN(eng::Array*, cardShowMode_Arr)  // the six card layout slots

    // --- The cues, built by clueIntial and released with the seat (kept).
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

    // --- The chips (user's seat) and the money they make. The cash and its stack are kept
    // from hand to hand; the bets are emptied by the per-round reset once settled.
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashList)             // the cash, by value ascending
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashList_Stack)       // the same, in drawing order
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashDownList)         // the main bet
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashDownList_Extend)  // the split bet
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashDownList_Insurance)  // the insurance bet
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashList_Remove)  // traded in, on their way out
    ENG_PROPERTY_RETAIN(eng::Array*, chips_UserCashLost)         // lost, on their way out
    // The sums of the cash and the three bets, refreshed every frame (chip_User_AccountRefresh).
    ENG_PROPERTY(int, cashAcount)
    ENG_PROPERTY(int, cashDownAcount)
    ENG_PROPERTY(int, cashDownExtendAcount)
    ENG_PROPERTY(int, cashDownInsuranceAcount)
    // The main bet as the hand was dealt: set by the controller as it starts the hand; it
    // prices a double, a split and insurance.
    ENG_PROPERTY(int, cashDownIntial)
    ENG_PROPERTY_RETAIN(eng::Array*, chipsValueType_List)  // the denominations, from the table

protected:
    eng::Array* chipsValueTypeStatistics_List = nullptr;

public:
    // Per-denomination counts of the cash, rebuilt by chipsValueTypeStatistics_List_Refresh.
    virtual eng::Array* getchipsValueTypeStatistics_List() const {
        return chipsValueTypeStatistics_List;
    }

    // --- The hands.
    // The hand being played: set to the main hand by the per-round reset and a split, and by
    // listSwitchIn when the controller moves play to the other hand.
    ENG_PROPERTY(GAME_CARD_LIST, currentCardList)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_Deal)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_Deal_Extend)
    // Each hand's best total (-1 when bust) and card count: set by cardValueCalculateRefresh,
    // every frame, for the current hand from its landed cards.
    ENG_PROPERTY(int, currentCardsValue)
    ENG_PROPERTY(int, cardCount)
    ENG_PROPERTY(int, currentCardsValue_Extend)
    ENG_PROPERTY(int, cardCount_Extend)

    // --- Flags: at rest. Every step of the controller and every tap waits for them. Set by
    // each update and by isSteady (doneSteadyRefresh, chipsSteadyRefresh, cardsSteadyRefresh).
    // No Done flag below is pending. Read: isSteady, the tap tests, the control update, the
    // dealer's draw.
    ENG_PROPERTY(bool, isDoneSteady)
    // Every chip of the stack and of the three bets has arrived. Read: as isDoneSteady.
    ENG_PROPERTY(bool, isChipsSteady)
    // Every card of both hands has arrived. Read: as isDoneSteady, and the hint button.
    ENG_PROPERTY(bool, isCardsSteady)

    // --- Flags: betting, between hands.
    // Show TAP TO BET: set by the control update while nothing is bet; cleared by the cue
    // resets. Read: the cue update.
    ENG_PROPERTY(bool, isPlaceYourBetClue)
    // DEAL may be tapped (something is bet, no reshuffle shows): set by the control update.
    // Read: the Deal tap test, the touch probes.
    ENG_PROPERTY(bool, isDealEnable)
    // Show DEAL: set by the control update with isDealEnable. Read: the cue update.
    ENG_PROPERTY(bool, isDealClueShow)
    // Show the minimum-bet notice (for showMinBetsClue_Time frames): set by a Deal tap below
    // the casino's minimum; cleared by the cue resets. Read: the cue update, the bot.
    ENG_PROPERTY(bool, isShowMinBetsClueShow)
    // The cash changed, its stacks are to be laid out: set by chip taps, the bet-all swipes,
    // REBET and the table (a new hand, bonus and bought chips, the opening). Read and
    // cleared by the chip update's stack layout pass.
    ENG_PROPERTY(bool, isChips_UserCashList_Change)
    // Tidy the cash once the seat is at rest (kept): set by the table at the hand's end and
    // after a purchase. Read and cleared by the chip update (chips_Optimize).
    ENG_PROPERTY(bool, isChips_UserCashList_NeedOptimize)

    // --- Flags: the deal.
    // DEAL tapped with at least the casino's minimum bet: set by the Deal tap. Read and
    // cleared by the controller as it starts the hand (isUserAllDeal).
    ENG_PROPERTY(bool, isDealDone)
    // Dealt with the whole cash on the bet: set by the Deal tap. Read: the settlement's
    // result record, the statistics at the hand's end.
    ENG_PROPERTY(bool, isGambledAllChips)

    // --- Flags: insurance, offered while the dealer shows an ace.
    // Insurance may be bought now: set by the control update. Read: the INSURANCE and NO tap
    // tests, the other actions' rules (none is offered meanwhile), the touch probes, the bot.
    ENG_PROPERTY(bool, isInsuranceEnable)
    // INSURANCE tapped: set by its tap test. Read: the next update, which buys it.
    ENG_PROPERTY(bool, isInsuranceDone)
    // Show INSURANCE (or EVEN MONEY) and NO: set by the control update; cleared by the
    // purchase and the cue resets. Read: the cue update, the touch probes.
    ENG_PROPERTY(bool, isInsuranceClueShow)
    // The offer's timer runs (kept; never restored): set by the control update as it opens
    // the offer; cleared by the answer (InsuranceToDo, userCheckInsuranced). Read: the table,
    // whose timer follows it and declines the offer when it runs out.
    ENG_PROPERTY(bool, isScheduled)
    // The offer has been answered (bought, NO, or run out): set by InsuranceToDo and
    // userCheckInsuranced, and by the restore of a record too old to hold it. Read: the
    // control update, the tap test, the controller (the peek, a 21's stand).
    ENG_PROPERTY(bool, UserCheckedInsurance)
    // Insurance was bought this round: set by InsuranceToDo; cleared by the decline and by
    // the controller once it settles the insurance. Read: the controller, isInsuranceEnd.
    ENG_PROPERTY(bool, isInsurance)
    // The insurance bet is settled: set by the controller (settleInsurance). Read:
    // isInsuranceEnd, the table's hand-end test (isUserAllDone).
    ENG_PROPERTY(bool, isAllInsuranceEnd)

    // --- Flags: the user's decisions. The control update offers an action, a tap chooses it,
    // the next update carries it out; each action body first clears all Enable and Done
    // flags (intialUserControlDone), so one action is carried out per frame.
    // The action may be tapped now: set by the control update. Read: the tap tests; Double's
    // and Split's also the hint word, Stand's the touch probes.
    ENG_PROPERTY(bool, isHitEnable)
    ENG_PROPERTY(bool, isStandEnable)
    ENG_PROPERTY(bool, isDoubleEnable)
    ENG_PROPERTY(bool, isSplitEnable)
    // The action was tapped: set by the tap tests. Read: the next update, which carries it
    // out; doneSteadyRefresh; the bot.
    ENG_PROPERTY(bool, isHitDone)
    ENG_PROPERTY(bool, isStandDone)
    ENG_PROPERTY(bool, isDoubleDone)
    ENG_PROPERTY(bool, isSplitDone)
    // Show HIT, STAND (both while Hit is offered), DOUBLE, SPLIT: set by the control update;
    // cleared by the cue resets. Read: the cue update, the touch probes.
    ENG_PROPERTY(bool, isHitClueShow)
    ENG_PROPERTY(bool, isStandClueShow)
    ENG_PROPERTY(bool, isDoubleClueShow)
    ENG_PROPERTY(bool, isSplitClueShow)
    // Show the hand's total: set by the control update (user) and by the dealer's cue update
    // once the user has stood and the hole card is up (dealer). Read: the cue updates.
    ENG_PROPERTY(bool, isCardValueClueShow)
    // The user has hit, stood, doubled or split this round: set by the tap tests. Read: the
    // control update and isInsuranceQuestionOpen (it closes insurance).
    ENG_PROPERTY(bool, isEverDone)

    // --- Flags: what the hands did.
    // The hand was split (once a round): set by splitToDo. Read: the controller, the hand
    // value, update and draw (the split hand), the settlement, the statistics.
    ENG_PROPERTY(bool, isSplit)
    // The hand takes no more cards: written only by standHand, which the seat calls on a
    // stand, a double or a bust, and the controller on a dealer blackjack at the peek and on
    // a 21. Read: the controller (the deal, the all-stood test, moving to the split hand), the
    // control update, the dealer's total. The dealer's: it has stopped drawing (controller).
    ENG_PROPERTY(bool, isStand)
    ENG_PROPERTY(bool, isStand_Extend)
    // Over 21: set by the hand value. Read: the controller, which settles the bust at once.
    ENG_PROPERTY(bool, isBust)
    ENG_PROPERTY(bool, isBust_Extend)
    // A two-card 21 before any split: set and cleared by the hand value. Read: the
    // settlement (paid 3 to 2), its result record. The split hand's is only ever cleared.
    ENG_PROPERTY(bool, isBlackJack)
    ENG_PROPERTY(bool, isBlackJack_Extend)
    // The hand was doubled: set by doubleToDo. Read: the controller's saves, the
    // settlement's result record, the statistics at the hand's end.
    ENG_PROPERTY(bool, isDouble)
    ENG_PROPERTY(bool, isDouble_Extend)
    // Hit or doubled on 19, on 20: set by hitToDo and doubleToDo. Read: the statistics at
    // the hand's end.
    ENG_PROPERTY(bool, isHitOn19)
    ENG_PROPERTY(bool, isHitOn20)
    ENG_PROPERTY(bool, isHitOn19_Extend)
    ENG_PROPERTY(bool, isHitOn20_Extend)
    // Stood on 6 or less: set by standToDo. Kept in the saved hand; nothing else reads it.
    ENG_PROPERTY(bool, isStandLess6)
    ENG_PROPERTY(bool, isStandLess6_Extend)

    // --- Flags: settlement and the result overlay.
    // The hand is settled and its result waits for the overlay: set by the settlement
    // (resultEnd, resultEnd_Bust); cleared by resultConfirmToDo and the controller. Read: the
    // overlay's countdown (drawResult) and its closing, the controller.
    ENG_PROPERTY(bool, isResultConfirmPop)
    ENG_PROPERTY(bool, isResultConfirmPop_Extend)
    // The user closed the overlay over the hand's result (its cards go to the discard pile):
    // set by resultConfirmToDo; cleared by the settlement, the controller and bought chips.
    // Read: the controller.
    ENG_PROPERTY(bool, isResultConfirm)
    ENG_PROPERTY(bool, isResultConfirm_Extend)
    // Play and settlement of the hand are over: set by the controller. Read: the controller
    // (the hand's end, isUserAllDone), isCurrentList_BustNotAllEnd.
    ENG_PROPERTY(bool, isAllEnd)
    ENG_PROPERTY(bool, isAllEnd_Extend)
    // Set by the settlement as a result is settled (kept); nothing reads it.
    ENG_PROPERTY(int, confirmPopDelay)

protected:
    // Where the touch down began ((0, 0) when none is down): what the buttons are tested
    // against; and where it ended, reset at once.
    eng::Point touchBegan_Position;
    eng::Point touchEnded_Position;
    int showMinBetsClue_Time = 0;  // frames left of the minimum-bet notice
    // One "x_y" text per stack place, vessel order: a place for every denomination.
    eng::Array* chips_UserCashList_Vessels = nullptr;

public:
    // ===== BJKGamePlayer.cpp
    // Construction and the per-round reset.
    void intialPlayer();
    void intialUserControlDone();

    // Steadiness. isSteady refreshes the three at-rest flags first; isSteadyAsRefreshed
    // reads them as the last refresh left them.
    bool isSteady();
    bool isSteadyAsRefreshed() const;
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
    // The result of a hand was confirmed as the overlay closed (the table then discards the
    // hand's cards).
    void resultConfirmToDo();
    void resultConfirmToDo_Extend();
    void listSwitchIn(GAME_CARD_LIST list);
    void listSwitchOut(GAME_CARD_LIST list);
    void cardValueCalculateRefresh();
    // The hand takes no more cards (its isStand or isStand_Extend): the one writer of both.
    void standHand(GAME_CARD_LIST list);
    void card_chip_done_refresh();
    // The hand being played and its bet.
    eng::Array* currentCardListArray() const;
    eng::Array* currentBetList() const;
    eng::Point chipsVesselPosition(int vessel) const;

    void update(float dt);
    void draw(float dt);

    // ===== BJKGamePlayerActions.cpp
    void handleInput(InputState* input);
    void userActionsMade(InputState* input);
    void userControlUpdate(float dt);
    void hitToDo();
    void standToDo();
    void doubleToDo();
    void splitToDo();
    void InsuranceToDo();
    // Declines the insurance offer: its timer ran out, or NO was tapped.
    void userCheckInsuranced(float dt);
    // Price of insurance for the opening bet, and whether the cash covers it.
    int insurancePrice() const;
    bool isInsuranceAffordable() const;
    // The insurance question of this round is open: the dealer shows an ace and the user,
    // who could buy insurance, has neither answered nor acted.
    bool isInsuranceQuestionOpen() const;
    // Insurance offered against a blackjack is even money: it wins exactly the bet whatever
    // the dealer holds (the insurance pays 2 to 1 on half the bet, the blackjack 3 to 2).
    bool isEvenMoneyOffer() const;
    // The dealer's peek is over and leaves the hand to the user: the dealer's first two cards
    // have landed, the insurance question is closed and the dealer holds no blackjack (which
    // ends the hand before any decision).
    bool isPeekOver() const;
    // The hit region: the word HIT, and the felt where nothing else lies (no card, chip, cue,
    // button, money box or shoe), so that no tap on something shown hits.
    bool isInHitRegion(const eng::Point& point) const;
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
    const eng::Point& gettouchBegan_Position() const { return touchBegan_Position; }

    // ===== BJKGamePlayerChips.cpp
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
    // Takes a chip's picture off the table.
    void removeChipFromTable(BJKChip* chip);
    // The cash's stack places ("gameplay_chips_region1" on): one for each denomination, so
    // that whatever the cash holds, every kind has a stack of its own.
    static constexpr int kChipStackPlaces = 12;

    // ===== BJKGamePlayerClues.cpp
    // Builds the cues and the button positions; a seat without cue assets keeps its positions.
    virtual void clueIntial();
    // The per-frame cue animation of each seat kind; the cues draw nothing without assets.
    virtual void clueUpdate(float dt);
    virtual void clueDraw(float dt);
    // Which cues the flags want this frame, each then animated one step.
    void userClueUpdate(float dt);
    // The dealer's total, shown once the user's decisions are over and the hole card is up.
    void dealerClueUpdate(float dt);
    // Lets go of the twelve cues (the seat's destructor).
    void clueRelease();
    void intialUserClue();
    void intialUserClueBasic();
    int getshowMinBetsClue_Time() const { return showMinBetsClue_Time; }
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

    // ===== BJKGamePlayerRecord.cpp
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
    // Sets isHitOn19 or isHitOn20 of a hand hit or doubled on that total.
    void noteHitOn19Or20(bool onMain, int totalBefore);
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
