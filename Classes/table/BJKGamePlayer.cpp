/*
 * Keeps one seat's hands current from frame to frame: it totals the landed cards, decides whether
 * cards, chips and chosen actions are at rest, carries out a pending action, then moves and draws
 * the cards. update refreshes the totals and flags first, so the control update and the action
 * bodies work from what has landed. currentCardList picks which hand is totalled, and the other
 * hand's total keeps its last value meanwhile. Switching hands shifts the targets of cards and
 * chips, which makes the seat unsteady until they arrive. intialPlayer has to run before cards are
 * dealt, since it fills the layout slots that sendCardToSlot reads.
 */
#include "BJKGamePlayer.h"

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "CardShowMode.h"
#include "Config.h"

namespace {

BJKPokerCard* cardAt(eng::Array* list, std::size_t i) {
    return static_cast<BJKPokerCard*>(list->objectAtIndex(i));
}

eng::Array* freshArray() {
    return eng::Array::create();
}

// Entry n turns the slot whose position key ends in n, so both tables need one entry for each of
// the six slots intialPlayer builds.
const float kDealerSlotRotations[6] = {10, 4, 0, -10, 0, 10};
const float kUserSlotRotations[6] = {5, -7, 25, 0, 10, 22};

// (120.5, 40) becomes "120.5_40", which chipsVesselPosition splits again at the underscore. %g
// keeps six significant digits, so 1234.567 is stored as 1234.57.
std::string pointToVesselText(const eng::Point& p) {
    return eng::String::createWithFormat("%g_%g", p.x, p.y)->getString();
}

}  // namespace

BJKGamePlayer::BJKGamePlayer() : BJKGamePlayer(GAME_PLAYER_NONE, nullptr) {}

// clueIntial is virtual, but called from a constructor it runs this class's version even when a
// derived seat is being built.
BJKGamePlayer::BJKGamePlayer(GAME_PLAYER_TYPE type, BJKGamePlayScene* scene) {
    gamePlayerType = type;
    gameplayScreen = scene;
    setgamePlayerNation(eng::String::create(""));
    setgamePlayerName(eng::String::create(""));
    currentCardList = GAME_CARD_LIST_DEAL;
    // Each list gets an array of its own through its retaining setter. Later code counts on this:
    // intialPlayer empties cardShowMode_Arr without a null test.
    for (void (BJKGamePlayer::*set)(eng::Array*) :
         {&BJKGamePlayer::setchips_UserCashList, &BJKGamePlayer::setchips_UserCashList_Stack,
          &BJKGamePlayer::setchips_UserCashList_Remove, &BJKGamePlayer::setchips_UserCashDownList,
          &BJKGamePlayer::setchips_UserCashDownList_Extend,
          &BJKGamePlayer::setchips_UserCashDownList_Insurance,
          &BJKGamePlayer::setchips_UserCashLost, &BJKGamePlayer::setpokerCardList_Deal,
          &BJKGamePlayer::setpokerCardList_Deal_Extend, &BJKGamePlayer::setcardShowMode_Arr}) {
        (this->*set)(freshArray());
    }
    chips_UserCashDownList_Insurance_Win =
        tableServices::itemPosition("chips_UserCashDownList_Insurance_Win");
    // The Deal rectangle, the button positions and the cues (a seat read from a record has no
    // table yet, so its cues stay off the screen).
    clueIntial();
    loadChipVessels();
}

// The seat comes back autoreleased, so a caller that keeps it must retain it.
BJKGamePlayer* BJKGamePlayer::create(GAME_PLAYER_TYPE type, BJKGamePlayScene* scene) {
    auto* seat = new BJKGamePlayer(type, scene);
    seat->autorelease();
    return seat;
}

BJKGamePlayer::~BJKGamePlayer() {
    setgamePlayerNation(nullptr);
    setgamePlayerName(nullptr);
    setchips_UserCashList(nullptr);
    setchips_UserCashList_Stack(nullptr);
    setchips_UserCashDownList(nullptr);
    setchips_UserCashDownList_Extend(nullptr);
    setchips_UserCashDownList_Insurance(nullptr);
    setpokerCardList_Deal(nullptr);
    setpokerCardList_Deal_Extend(nullptr);
    // This array and the vessels below have no setter to release them, so the seat drops its
    // reference directly. The test covers a seat whose statistics were never built.
    if (chipsValueTypeStatistics_List) chipsValueTypeStatistics_List->release();
    setchipsValueType_List(nullptr);
    setchips_UserCashList_Remove(nullptr);
    setchips_UserCashLost(nullptr);
    setcardShowMode_Arr(nullptr);
    if (chips_UserCashList_Vessels) chips_UserCashList_Vessels->release();
    clueRelease();
}

void BJKGamePlayer::loadChipVessels() {
    if (!chips_UserCashList_Vessels) {
        // The member is a plain pointer, so the autoreleased array has to be retained by hand; the
        // destructor gives the reference back.
        chips_UserCashList_Vessels = eng::Array::create();
        chips_UserCashList_Vessels->retain();
    }
    chips_UserCashList_Vessels->removeAllObjects();
    // Region numbers start at 1 and vessels at 0: gameplay_chips_region1 is vessel 0 and region12
    // is vessel 11.
    for (int i = 1; i <= kChipStackPlaces; ++i) {
        eng::Point p = tableServices::itemPosition(
            eng::String::createWithFormat("gameplay_chips_region%d", i)->getString());
        chips_UserCashList_Vessels->addObject(eng::String::create(pointToVesselText(p)));
    }
}

// Vessels 0 to 11 have a place once loaded. Any other number, such as -1 or 12, and a text without
// an underscore give chips_UserCashList_VesselsOut, which intialPlayer sets on the user's seat.
eng::Point BJKGamePlayer::chipsVesselPosition(int vessel) const {
    if (!chips_UserCashList_Vessels || vessel < 0 ||
        static_cast<std::size_t>(vessel) >= chips_UserCashList_Vessels->count()) {
        return chips_UserCashList_VesselsOut;
    }
    auto* text = static_cast<eng::String*>(chips_UserCashList_Vessels->objectAtIndex(vessel));
    const std::string& s = text->getString();
    std::size_t cut = s.find('_');
    if (cut == std::string::npos) return chips_UserCashList_VesselsOut;
    return eng::Point(eng::String::create(s.substr(0, cut))->floatValue(),
                      eng::String::create(s.substr(cut + 1))->floatValue());
}

// Clears what is offered and what was tapped, but not the cue flags or the insurance answer.
// isDoneSteady keeps its old value until the next doneSteadyRefresh.
void BJKGamePlayer::intialUserControlDone() {
    isDealEnable = isHitEnable = isStandEnable = false;
    isDoubleEnable = isInsuranceEnable = isSplitEnable = false;
    isDealDone = isHitDone = isStandDone = false;
    isDoubleDone = isSplitDone = isInsuranceDone = false;
}

void BJKGamePlayer::intialPlayer() {
    resetRecordFields();
    isDoneSteady = false;
    intialUserControlDone();
    isPlaceYourBetClue = false;
    isCardValueClueShow = isDealClueShow = isStandClueShow = isDoubleClueShow = false;
    isSplitClueShow = isInsuranceClueShow = isShowMinBetsClueShow = isHitClueShow = false;
    // Starting false makes isSteadyAsRefreshed say no until a refresh has looked at the new round.
    isChipsSteady = isCardsSteady = false;
    showMinBetsClue_Time = 0;

    if (gamePlayerType == GAME_PLAYER_USER) {
        chips_UserCashList_VesselsOut =
            tableServices::itemPosition("gameplay_chips_UserCashList_VesselsOut");
        chips_UserCashList_Win = tableServices::itemPosition("gameplay_chips_UserCashList_Win");
        chips_UserCashList_Remove_Position =
            tableServices::itemPosition("gameplay_chips_UserCashList_Remove_Position");
        chips_UserCashDownList_Position =
            tableServices::itemPosition("chips_UserCashDownList_Position");
        chips_UserCashDownList_Extend_Position =
            tableServices::itemPosition("gameplay_chips_UserCashDownList_Extend_Position");
        chips_UserCashDownList_Insurance_Position =
            tableServices::itemPosition("gameplay_chips_UserCashDownList_Insurance_Position");
        chips_UserCashLost_Position =
            tableServices::itemPosition("gameplay_chips_UserCashLost_Position");
    }
    extend_Position = tableServices::itemPosition("gameplay_extend_Position");

    // The slots are built anew each round, so the old ones must go first. Otherwise a second round
    // would leave twelve, and the seventh card would take slot 6 instead of starting a new row.
    cardShowMode_Arr->removeAllObjects();
    bool dealer = gamePlayerType == GAME_PLAYER_DEALER;
    for (int n = 0; n < 6; ++n) {
        std::string key =
            eng::String::createWithFormat(
                dealer ? "gameplay_cardShowMode_Dealer_%d" : "gameplay_cardShowMode_User_%d", n)
                ->getString();
        float rotation = dealer ? kDealerSlotRotations[n] : kUserSlotRotations[n];
        cardShowMode_Arr->addObject(
            CardShowMode::create(tableServices::itemPosition(key), rotation));
    }
}

// Sets the card's target and rotation only; the card travels there in its own update. With no card
// or no slots yet, nothing happens.
void BJKGamePlayer::sendCardToSlot(BJKPokerCard* card, std::size_t n) const {
    std::size_t slots = cardShowMode_Arr ? cardShowMode_Arr->count() : 0;
    if (!card || slots == 0) return;
    auto* slot = static_cast<CardShowMode*>(cardShowMode_Arr->objectAtIndex(n % slots));
    eng::Point row = tableServices::itemPosition(gamePlayerType == GAME_PLAYER_DEALER
                                                     ? "gameplay_cardShowMode_Dealer_row"
                                                     : "gameplay_cardShowMode_User_row");
    // Whole division gives the row. With six slots, n = 6 lies in slot 0 shifted by one row step,
    // and n = 13 in slot 1 shifted by two.
    float rows = static_cast<float>(n / slots);
    card->setTarget(slot->getposition() + eng::Point(row.x * rows, row.y * rows),
                    slot->getrotation());
}

bool BJKGamePlayer::isSteady() {
    steadyRefresh();
    return isSteadyAsRefreshed();
}

bool BJKGamePlayer::isSteadyAsRefreshed() const {
    return isDoneSteady && isChipsSteady && isCardsSteady;
}

void BJKGamePlayer::steadyRefresh() {
    doneSteadyRefresh();
    chipsSteadyRefresh();
    cardsSteadyRefresh();
}

void BJKGamePlayer::doneSteadyRefresh() {
    isDoneSteady =
        !(isDealDone || isHitDone || isStandDone || isDoubleDone || isSplitDone || isInsuranceDone);
}

void BJKGamePlayer::cardsSteadyRefresh() {
    // Both lists are asked before the answers are joined, because each call may also refresh the
    // hand's total and a short-circuited test would skip the second.
    bool main = isPokerCardListSteady(pokerCardList_Deal);
    bool extend = isPokerCardListSteady(pokerCardList_Deal_Extend);
    isCardsSteady = main && extend;
}

// More than a query: when a non-empty list has landed it refreshes the total, which can set the
// bust and stand flags. That refresh works on the current hand, whichever list was passed. An
// empty list counts as at rest.
bool BJKGamePlayer::isPokerCardListSteady(eng::Array* list) {
    if (countOf(list) == 0) return true;
    for (eng::Ref* r : *list) {
        auto* card = static_cast<BJKPokerCard*>(r);
        if (card->getposition_Now() != card->getposition_Target()) return false;
    }
    cardValueCalculateRefresh();
    return true;
}

// Both cards must have arrived and be face up; cards after the second are not looked at.
bool BJKGamePlayer::isPokerCardListShowSteady_2Cards(eng::Array* list) const {
    if (countOf(list) < 2) return false;
    for (std::size_t i = 0; i < 2; ++i) {
        BJKPokerCard* card = cardAt(list, i);
        if (card->getposition_Now() != card->getposition_Target() || !card->getisShow()) {
            return false;
        }
    }
    return true;
}

bool BJKGamePlayer::isAceUp() const {
    return countOf(pokerCardList_Deal) > 0 && cardAt(pokerCardList_Deal, 0)->getcardValue() == 1;
}

// A card value of 1 is an ace and values from 10 up count as ten, so 13 with 1 is a blackjack and
// 9 with 1 is not. It reads the values even while the cards are moving or face down;
// isFirstTwoCardsAtRest answers whether they have landed.
bool BJKGamePlayer::isPeekBlackJack() const {
    if (countOf(pokerCardList_Deal) < 2) return false;
    int up = cardAt(pokerCardList_Deal, 0)->getcardValue();
    int hole = cardAt(pokerCardList_Deal, 1)->getcardValue();
    return (up >= 10 && hole == 1) || (up == 1 && hole >= 10);
}

// Does not ask for the cards to be face up, so it holds while the hole card is still hidden.
bool BJKGamePlayer::isFirstTwoCardsAtRest() const {
    if (countOf(pokerCardList_Deal) < 2) return false;
    for (std::size_t i = 0; i < 2; ++i) {
        BJKPokerCard* card = cardAt(pokerCardList_Deal, i);
        if (card->getposition_Now() != card->getposition_Target()) return false;
    }
    return true;
}

bool BJKGamePlayer::isInsuranceEnd() const {
    return !(isInsurance && isAllInsuranceEnd);
}

bool BJKGamePlayer::isCurrentList_BustNotAllEnd() const {
    if (currentCardList == GAME_CARD_LIST_DEAL) return isBust && !isAllEnd;
    if (currentCardList == GAME_CARD_LIST_EXTEND) return isBust_Extend && !isAllEnd_Extend;
    return false;
}

void BJKGamePlayer::showCards(eng::Array* list) {
    if (!list) return;
    for (eng::Ref* r : *list) static_cast<BJKPokerCard*>(r)->setisShow(true);
}

// The index counts moving cards too, so the landed ones keep their own place in the hand. A moving
// card's sprite stays at its present order and the index is stored as its steadyZorder.
void BJKGamePlayer::cardsZorderRefresh(eng::Array* list) {
    if (!list) return;
    int i = 0;
    for (eng::Ref* r : *list) {
        auto* card = static_cast<BJKPokerCard*>(r);
        eng::Node* sprite = card->getcardSprite();
        if (card->getposition_Now() == card->getposition_Target()) {
            if (sprite && sprite->getParent()) sprite->getParent()->reorderChild(sprite, i);
        } else {
            card->setsteadyZorder(i);
        }
        ++i;
    }
}

void BJKGamePlayer::resultConfirmToDo() {
    isResultConfirmPop = false;
    isResultConfirm = true;
}

void BJKGamePlayer::resultConfirmToDo_Extend() {
    isResultConfirmPop_Extend = false;
    isResultConfirm_Extend = true;
}

// The shift is added to the present targets, so every switch out needs one switch in: with
// extend_Position (30, -10), a target of (100, 50) goes to (130, 40), and a second switch out
// would take it to (160, 30). currentCardList is left alone.
void BJKGamePlayer::listSwitchOut(GAME_CARD_LIST list) {
    eng::Array* chips = list == GAME_CARD_LIST_DEAL     ? chips_UserCashDownList
                        : list == GAME_CARD_LIST_EXTEND ? chips_UserCashDownList_Extend
                                                        : nullptr;
    eng::Array* cards = list == GAME_CARD_LIST_DEAL     ? pokerCardList_Deal
                        : list == GAME_CARD_LIST_EXTEND ? pokerCardList_Deal_Extend
                                                        : nullptr;
    if (chips) {
        for (eng::Ref* r : *chips) {
            auto* chip = static_cast<BJKChip*>(r);
            chip->setposition_Target(chip->getposition_Target() + extend_Position);
            // The chip's present drawing order is recorded as the one it has at rest.
            if (chip->getchipSprite()) chip->setsteadyZorder(chip->getchipSprite()->getZOrder());
        }
    }
    if (cards) {
        for (eng::Ref* r : *cards) {
            auto* card = static_cast<BJKPokerCard*>(r);
            card->setposition_Target(card->getposition_Target() + extend_Position);
        }
    }
}

void BJKGamePlayer::listSwitchIn(GAME_CARD_LIST list) {
    currentCardList = list;
    eng::Point saved = extend_Position;
    // Negating the offset lets listSwitchOut do the way back. It must be restored afterwards, or
    // the next switch would move the wrong way.
    extend_Position = eng::Point() - saved;
    listSwitchOut(list);
    extend_Position = saved;
}

void BJKGamePlayer::standHand(GAME_CARD_LIST list) {
    (list == GAME_CARD_LIST_EXTEND ? isStand_Extend : isStand) = true;
}

// Any value but GAME_CARD_LIST_EXTEND gives the main hand, as in currentBetList and standHand;
// cardValueCalculateRefresh does nothing for a value that names neither hand.
eng::Array* BJKGamePlayer::currentCardListArray() const {
    return currentCardList == GAME_CARD_LIST_EXTEND ? pokerCardList_Deal_Extend
                                                    : pokerCardList_Deal;
}

eng::Array* BJKGamePlayer::currentBetList() const {
    return currentCardList == GAME_CARD_LIST_EXTEND ? chips_UserCashDownList_Extend
                                                    : chips_UserCashDownList;
}

void BJKGamePlayer::cardValueCalculateRefresh() {
    bool main = currentCardList == GAME_CARD_LIST_DEAL;
    if (!main && currentCardList != GAME_CARD_LIST_EXTEND) return;
    eng::Array* hand = main ? pokerCardList_Deal : pokerCardList_Deal_Extend;
    // An empty hand returns early and leaves its previous total and count in place.
    if (countOf(hand) == 0) return;
    bool hasAce = false;
    int total = landedHardTotal(hand, &hasAce);
    // At most one ace counts as 11, since two would make 22. Ace and 6 give 7, then 17; with a 9
    // added the hard total is 16, and 26 would be too many, so it stays 16.
    if (hasAce && total + 10 <= 21) total += 10;
    // A king, 6 and 8 make 24, stored as -1. The bust flag is only ever set here, and the hand is
    // stood with it so that it takes no more cards.
    if (total > 21) {
        total = -1;
        (main ? isBust : isBust_Extend) = true;
        standHand(currentCardList);
    }
    // Counts cards still on their way as well, while the total holds landed cards only.
    int cards = static_cast<int>(hand->count());
    if (main) {
        currentCardsValue = total;
        // A 21 on two cards after a split is an ordinary 21.
        if (total == 21 && cards == 2 && !isSplit) isBlackJack = true;
        if (cards > 2) isBlackJack = false;
        cardCount = cards;
    } else {
        currentCardsValue_Extend = total;
        // Play on this hand means a split has happened, so neither hand may keep a blackjack.
        isBlackJack = isBlackJack_Extend = false;
        cardCount_Extend = cards;
    }
}

void BJKGamePlayer::card_chip_done_refresh() {
    cardValueCalculateRefresh();
    cardsSteadyRefresh();
    chipsSteadyRefresh();
    doneSteadyRefresh();
    chip_User_AccountRefresh();
}

void BJKGamePlayer::update(float dt) {
    card_chip_done_refresh();
    if (gamePlayerType == GAME_PLAYER_USER) {
        userControlUpdate(dt);
        clueUpdate(dt);
        // The tests follow the control update in a fixed order, so if two actions were pending the
        // earlier test would win.
        if (isHitDone) hitToDo();
        if (isStandDone) standToDo();
        if (isDoubleDone) doubleToDo();
        if (isSplitDone) splitToDo();
        if (isInsuranceDone) InsuranceToDo();
        // Chips and cards move after the actions, so what an action has just bet or dealt takes
        // its first step in the same frame.
        chipUpdate(dt);
    }
    if (pokerCardList_Deal) {
        for (eng::Ref* r : *pokerCardList_Deal) static_cast<BJKPokerCard*>(r)->update(dt);
    }
    if (isSplit && pokerCardList_Deal_Extend) {
        for (eng::Ref* r : *pokerCardList_Deal_Extend) static_cast<BJKPokerCard*>(r)->update(dt);
    }
    if (gamePlayerType == GAME_PLAYER_DEALER) {
        // After the cards' step: the total follows a card in the frame it lands.
        cardValueCalculateRefresh();
        clueUpdate(dt);
    }
}

void BJKGamePlayer::draw(float dt) {
    if (gamePlayerType == GAME_PLAYER_USER) {
        clueDraw(dt);
        chipDraw(dt);
    }
    if (pokerCardList_Deal) {
        for (eng::Ref* r : *pokerCardList_Deal) static_cast<BJKPokerCard*>(r)->draw();
    }
    // The second hand is drawn under the same isSplit test that lets update move it.
    if (isSplit && pokerCardList_Deal_Extend) {
        for (eng::Ref* r : *pokerCardList_Deal_Extend) static_cast<BJKPokerCard*>(r)->draw();
    }
    if (gamePlayerType == GAME_PLAYER_DEALER) clueDraw(dt);
}
