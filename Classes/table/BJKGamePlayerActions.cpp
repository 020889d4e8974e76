// The user's side of a round: touches become decisions, the control update decides what is
// offered, and the action bodies carry a decision out on the next update.
#include "BJKChip.h"
#include "BJKClue.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameStatistics.h"
#include "InputState.h"
#include "TableTuning.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Touch size of an action button: the size of its cue's picture.
eng::Size buttonSize(BJKClue* clue) {
    if (!clue) return eng::Size();
    return eng::Size(static_cast<float>(clue->getm_width()),
                     static_cast<float>(clue->getm_height()));
}

bool overAnyChip(eng::Array* list, const eng::Point& point) {
    if (!list) return false;
    for (eng::Ref* r : *list) {
        if (static_cast<BJKChip*>(r)->isPointOnChip(point)) return true;
    }
    return false;
}

int randomBetween(float low, float high) {
    return tableServices::config()->getRandomNumber(static_cast<int>(low), static_cast<int>(high));
}

}  // namespace

void BJKGamePlayer::handleInput(InputState* input) {
    if (!input) return;
    steadyRefresh();
    BJKGamePlayScene* scene = gameplayScreen;
    switch (input->gettouchPhase()) {
        case 1: {
            touchBegan_Position = input->gettouchLocation();
            if (scene && scene->getisIntialNewHand() && !scene->getisNewHand()) {
                for (eng::Array* list : {chips_UserCashList_Stack, chips_UserCashDownList}) {
                    if (!list) continue;
                    for (std::size_t i = list->count(); i-- > 0 && input->gettouchPhase() == 1;) {
                        static_cast<BJKChip*>(list->objectAtIndex(i))->handleInput(input);
                    }
                }
            }
            // A chip that took the touch consumed it.
            if (input->gettouchPhase() == 1) userActionsMade(input);
            break;
        }
        case 2: {
            if (!scene || scene->getisNewHand() || !scene->getisCanAllIn()) break;
            bool fromCash = overAnyChip(chips_UserCashList_Stack, touchBegan_Position);
            bool fromBet = overAnyChip(chips_UserCashDownList, touchBegan_Position);
            float dy = input->gettouchLocation().y - touchBegan_Position.y;
            if (dy > tableTuning::kBetAllDragDistance && fromCash) cashDownAll();
            if (dy < -tableTuning::kBetAllDragDistance && fromBet) cashDownBackAll();
            break;
        }
        case 3:
            touchEnded_Position = input->gettouchLocation();
            touchBegan_Position = eng::Point();
            touchEnded_Position = eng::Point();
            break;
        default:
            break;
    }
}

void BJKGamePlayer::userControlUpdate(float) {
    BJKGamePlayScene* scene = gameplayScreen;
    if (!scene) return;
    if (!scene->getisNewHand()) {
        bool betPlaced = cashDownAcount > 0;
        isPlaceYourBetClue = !betPlaced;
        isDealEnable = betPlaced;
        isDealClueShow = betPlaced;
        // The reshuffle holds the table; an announcement does not (a touch closes it).
        if (scene->getisShowLayer()) isPlaceYourBetClue = isDealEnable = isDealClueShow = false;
        return;
    }
    isPlaceYourBetClue = isDealEnable = isDealClueShow = false;

    bool onMain = currentCardList != GAME_CARD_LIST_EXTEND;
    int bet = onMain ? cashDownAcount : cashDownExtendAcount;
    bool stood = onMain ? isStand : isStand_Extend;
    eng::Array* hand = currentCardListArray();
    std::size_t cards = hand ? hand->count() : 0;
    BJKGamePlayer* dealer = scene->getgamePlayer_Dealer();
    eng::Array* dealerHand = dealer ? dealer->getpokerCardList_Deal() : nullptr;
    bool steady = isSteadyAsRefreshed();

    // Insurance is asked first, as soon as the dealer's ace and hole card have landed.
    isInsuranceEnable = !isEverDone && !isStand && !isInsurance && dealerHand &&
                        dealerHand->count() == 2 && dealer->isAceUp() &&
                        dealer->isFirstTwoCardsAtRest() && isInsuranceAffordable() && steady &&
                        !UserCheckedInsurance;
    // The table runs the offer's timer from this frame on (it follows isScheduled).
    if (isInsuranceEnable && !isScheduled) isScheduled = true;
    // Nothing else is offered before the current hand and the dealer hold their first two
    // cards at rest and the dealer's peek is over: a hand that stood early would keep the
    // dealer from being dealt, a hit on one card would only take the card the deal tops the
    // hand up with, and a decision against a dealer blackjack would be played against a hand
    // that is already over.
    bool decisionsOpen = cards >= 2 && isPeekOver();
    if (stood || !decisionsOpen) {
        isHitEnable = isStandEnable = isDoubleEnable = false;
    } else {
        isHitEnable = isStandEnable = true;
        isDoubleEnable = cashAcount >= bet && cards == 2;
    }

    isHitClueShow = isHitEnable;
    isStandClueShow = isHitEnable;
    isDoubleClueShow = isHitEnable && isDoubleEnable;

    bool pairOk = false;
    if (pokerCardList_Deal && pokerCardList_Deal->count() == 2) {
        int a = static_cast<BJKPokerCard*>(pokerCardList_Deal->objectAtIndex(0))->getcardValue();
        int b = static_cast<BJKPokerCard*>(pokerCardList_Deal->objectAtIndex(1))->getcardValue();
        pairOk = a == b || (a >= 10 && b >= 10);
    }
    isSplitEnable =
        decisionsOpen && !isStand && !isSplit && pairOk && cashAcount >= cashDownIntial && steady;

    isInsuranceClueShow = isInsuranceEnable;
    isSplitClueShow = isSplitEnable && !isInsuranceEnable && dealer && dealer->isSteady() &&
                      dealer->getisDoneSteady();

    int value = onMain ? currentCardsValue : currentCardsValue_Extend;
    // A bust hand (value -1) keeps showing its total until its result is confirmed.
    isCardValueClueShow = cards >= 2 && value != 0 && isPokerCardListSteady(hand);
    if (stood) intialUserControlDone();
}

int BJKGamePlayer::insurancePrice() const {
    int price = cashDownIntial / 2;
    return price < 1 ? 1 : price;
}

bool BJKGamePlayer::isInsuranceAffordable() const {
    return cashDownIntial > 0 &&
           static_cast<float>(insurancePrice()) <= static_cast<float>(cashAcount);
}

bool BJKGamePlayer::isEvenMoneyOffer() const {
    return !isSplit && pokerCardList_Deal && pokerCardList_Deal->count() == 2 &&
           currentCardsValue == 21;
}

bool BJKGamePlayer::isInsuranceQuestionOpen() const {
    BJKGamePlayer* dealer = gameplayScreen ? gameplayScreen->getgamePlayer_Dealer() : nullptr;
    return dealer && dealer->isAceUp() && !UserCheckedInsurance && !isInsurance && !isEverDone &&
           isInsuranceAffordable();
}

bool BJKGamePlayer::isPeekOver() const {
    BJKGamePlayer* dealer = gameplayScreen ? gameplayScreen->getgamePlayer_Dealer() : nullptr;
    return dealer && dealer->isFirstTwoCardsAtRest() && !dealer->isPeekBlackJack() &&
           !isInsuranceQuestionOpen();
}

bool BJKGamePlayer::isOnOtherCue(const eng::Point& point) const {
    BJKGamePlayer* dealer = gameplayScreen ? gameplayScreen->getgamePlayer_Dealer() : nullptr;
    for (BJKClue* clue :
         {clue_PlaceYourBets, clue_Deal, rebetClue_.get(), clue_Stand, clue_Double, clue_Split,
          clue_Insurance, declineClue_.get(), clue_BetChipValue, clue_CardNumberValue,
          clue_InsuranceChipValue, clue_ShowMinBets_Sprite, clue_ShowMinBets_Number,
          dealer ? dealer->getclue_CardNumberValue() : nullptr}) {
        if (clue && clue->isSeenAt(point)) return true;
    }
    return false;
}

bool BJKGamePlayer::isInHitRegion(const eng::Point& point) const {
    if (clue_Hit && clue_Hit->isSeenAt(point)) return true;
    const eng::Size table = eng::Director::getInstance()->getWinSize();
    if (point.x < 0 || point.y < 0 || point.x > table.width || point.y > table.height) return false;
    if (isOnOtherCue(point)) return false;
    BJKGamePlayer* dealer = gameplayScreen ? gameplayScreen->getgamePlayer_Dealer() : nullptr;
    for (eng::Array* hand : {pokerCardList_Deal, pokerCardList_Deal_Extend,
                             dealer ? dealer->getpokerCardList_Deal() : nullptr}) {
        if (!hand) continue;
        for (eng::Ref* r : *hand) {
            if (static_cast<BJKPokerCard*>(r)->isPointOnCard(point)) return false;
        }
    }
    // The chips do nothing during a hand: a tap on them is no hit either.
    for (eng::Array* chips : {chips_UserCashList, chips_UserCashDownList,
                              chips_UserCashDownList_Extend, chips_UserCashDownList_Insurance}) {
        if (overAnyChip(chips, point)) return false;
    }
    return !(gameplayScreen && gameplayScreen->isOnTableControl(point));
}

void BJKGamePlayer::userActionsMade(InputState* input) {
    if (!input) return;
    Config* config = tableServices::config();
    bool music = tableServices::isMusicOn();
    bool steady = isSteadyAsRefreshed();
    const eng::Point& began = touchBegan_Position;
    eng::Array* bet = currentBetList();

    if (isDoubleEnable && steady && bet && bet->count() > 0) {
        eng::Size size = buttonSize(clue_Double);
        if (config->isPointInRectangle(double_Position, 0, size.width, size.height, began)) {
            intialUserClue();
            isEverDone = true;
            isDoubleDone = true;
            if (music) tableServices::playHitSound();
            return;
        }
    }
    if (isStandEnable && isDoneSteady && isChipsSteady && isSteady()) {
        // The STAND word is read as a button: a tap on it stands, as one on the cards does.
        if (clue_Stand && clue_Stand->isSeenAt(began)) {
            intialUserClue();
            isEverDone = true;
            isStandDone = true;
            return;
        }
        eng::Array* hand = currentCardListArray();
        for (std::size_t i = hand ? hand->count() : 0; i-- > 0;) {
            if (static_cast<BJKPokerCard*>(hand->objectAtIndex(i))->isPointOnCard(began)) {
                intialUserClue();
                isEverDone = true;
                isStandDone = true;
                return;
            }
        }
    }
    if (isSplitEnable && steady) {
        eng::Size size = buttonSize(clue_Split);
        if (config->isPointInRectangle(split_Position, 0, size.width, size.height, began)) {
            isEverDone = true;
            isSplitDone = true;
            if (music) tableServices::playSplitSound();
            return;
        }
    }
    // The enable flag is the last frame's: the offer's timer may have closed it since, and a
    // purchase after the close would put a bet on the table that nothing settles.
    if (isInsuranceEnable && !UserCheckedInsurance && steady) {
        eng::Size size = buttonSize(clue_Insurance);
        if (config->isPointInRectangle(insurance_Position, 0, size.width, size.height, began)) {
            isInsuranceDone = true;
            return;
        }
        if (declineClue_ && declineClue_->isSeenAt(began)) {
            userCheckInsuranced(0);
            return;
        }
    }
    if (isHitEnable && steady && isInHitRegion(began)) {
        intialUserClue();
        isEverDone = true;
        isHitDone = true;
        if (music) tableServices::playHitSound();
        return;
    }
    if (isRebetOffered() && isSteady() && rebetClue_->isSeenAt(began)) {
        rebetToDo();
        return;
    }
    if (isDealEnable && isDoneSteady &&
        config->isPointInRectangle(deal_Position, deal_Rotation, static_cast<float>(deal_Width),
                                   static_cast<float>(deal_Height), input->gettouchLocation()) &&
        isSteady()) {
        chip_User_AccountRefresh();
        int desk = gameplayScreen && gameplayScreen->getgameStatistics()
                       ? gameplayScreen->getgameStatistics()->getCurSelectedDesk()
                       : 1;
        if (cashDownAcount < config->getTableMinimumBet(desk)) {
            isShowMinBetsClueShow = true;
            showMinBetsClue_Time = config->getShowMinBetsClueShow_ShowTime();
            return;
        }
        intialUserClue();
        isDealEnable = false;
        isDealDone = true;
        lastBet = cashDownAcount;
        if (cashAcount <= 0) isGambledAllChips = true;
    }
}

// A hit or a double: the table deals the current hand a card face up.
void BJKGamePlayer::dealCardToHand(eng::Array* hand) {
    if (gameplayScreen && gameplayScreen->dealCardTo(this, hand, true)) cardsZorderRefresh(hand);
}

void BJKGamePlayer::noteHitOn19Or20(bool onMain, int totalBefore) {
    if (totalBefore == 19) (onMain ? isHitOn19 : isHitOn19_Extend) = true;
    if (totalBefore == 20) (onMain ? isHitOn20 : isHitOn20_Extend) = true;
}

void BJKGamePlayer::hitToDo() {
    intialUserControlDone();
    intialUserClue();
    bool onMain = currentCardList != GAME_CARD_LIST_EXTEND;
    int before = onMain ? currentCardsValue : currentCardsValue_Extend;
    dealCardToHand(currentCardListArray());
    noteHitOn19Or20(onMain, before);
    cardValueCalculateRefresh();
}

void BJKGamePlayer::standToDo() {
    intialUserControlDone();
    intialUserClue();
    standHand(currentCardList);
    // A bust hand (total -1) tapped in the frame it busts has not stood on a low total.
    bool onMain = currentCardList != GAME_CARD_LIST_EXTEND;
    int value = onMain ? currentCardsValue : currentCardsValue_Extend;
    if (value > 0 && value <= 6) (onMain ? isStandLess6 : isStandLess6_Extend) = true;
}

void BJKGamePlayer::sendToBet(eng::Array* chips, eng::Array* bet, const eng::Point& spot,
                              float xLow, float xHigh, float yLow, float yHigh, bool raiseSprites) {
    for (eng::Ref* r : *chips) {
        auto* chip = static_cast<BJKChip*>(r);
        chip->setchipType(CHIP_TYPE_BET);
        chip->setchipVessel(-1);
        chip->setreferenceChipVessel(-1);
        chip->setposition_Target(spot + eng::Point(static_cast<float>(randomBetween(xLow, xHigh)),
                                                   static_cast<float>(randomBetween(yLow, yHigh))));
        eng::Node* sprite = chip->getchipSprite();
        if (raiseSprites && sprite && sprite->getParent()) {
            sprite->getParent()->reorderChild(sprite, sprite->getZOrder() + 10);
        }
        bet->addObject(chip);
    }
}

void BJKGamePlayer::doubleToDo() {
    intialUserControlDone();
    intialUserClue();
    eng::Array* chips = chips_Exchange(cashDownIntial);
    if (!chips) {
        eng::log("double: the cash does not cover the bet");
        return;
    }
    Config* config = tableServices::config();
    sendToBet(chips, currentBetList(), chips_UserCashDownList_Position,
              static_cast<float>(config->getChipShift_X_L()),
              static_cast<float>(config->getChipShift_X_H()),
              static_cast<float>(config->getChipShift_Y_L()),
              static_cast<float>(config->getChipShift_Y_H()), false);
    chip_User_AccountRefresh();
    bool onMain = currentCardList != GAME_CARD_LIST_EXTEND;
    int before = onMain ? currentCardsValue : currentCardsValue_Extend;
    dealCardToHand(currentCardListArray());
    standHand(currentCardList);
    (onMain ? isDouble : isDouble_Extend) = true;
    noteHitOn19Or20(onMain, before);
    cardValueCalculateRefresh();
}

bool BJKGamePlayer::isRebetOffered() const {
    BJKGamePlayScene* scene = gameplayScreen;
    return rebetClue_ && scene && scene->getisIntialNewHand() && !scene->getisNewHand() &&
           scene->getisCanAllIn() && lastBet > 0 && cashDownAcount == 0 && cashAcount >= lastBet;
}

void BJKGamePlayer::rebetToDo() {
    eng::Array* chips = chips_Exchange(lastBet);
    if (!chips) return;
    Config* config = tableServices::config();
    sendToBet(chips, chips_UserCashDownList, chips_UserCashDownList_Position,
              config->getChipShift_X_L() * 1.4f, config->getChipShift_X_H() * 1.4f,
              config->getChipShift_Y_L() * 1.4f, config->getChipShift_Y_H() * 1.4f, true);
    isChips_UserCashList_Change = true;
    chip_User_AccountRefresh();
    if (tableServices::isMusicOn()) tableServices::playCashDownSound();
}

void BJKGamePlayer::splitToDo() {
    intialUserControlDone();
    intialUserClue();
    if (!pokerCardList_Deal || pokerCardList_Deal->count() != 2) return;
    eng::Array* chips = chips_Exchange(cashDownIntial);
    if (!chips) {
        eng::log("split: the cash does not cover the bet");
        return;
    }
    Config* config = tableServices::config();
    sendToBet(chips, chips_UserCashDownList_Extend, chips_UserCashDownList_Position,
              static_cast<float>(config->getChipShift_X_L()),
              static_cast<float>(config->getChipShift_X_H()),
              static_cast<float>(config->getChipShift_Y_L()),
              static_cast<float>(config->getChipShift_Y_H()), true);
    chip_User_AccountRefresh();
    auto* card = static_cast<BJKPokerCard*>(pokerCardList_Deal->lastObject());
    sendCardToSlot(card, 0);
    pokerCardList_Deal_Extend->addObject(card);
    pokerCardList_Deal->removeLastObject();
    isSplit = true;
    currentCardList = GAME_CARD_LIST_DEAL;
    listSwitchOut(GAME_CARD_LIST_EXTEND);
    // The split sounds on the tap and again as the hands part.
    if (tableServices::isMusicOn()) tableServices::playSplitSound();
}

void BJKGamePlayer::InsuranceToDo() {
    intialUserControlDone();
    intialUserClueBasic();
    isInsuranceClueShow = false;
    if (clue_Insurance) clue_Insurance->intialClue();
    if (declineClue_) declineClue_->intialClue();
    int amount = cashDownIntial <= 3 ? 1 : cashDownIntial >> 1;
    eng::Array* chips = chips_Exchange(amount);
    if (chips) {
        Config* config = tableServices::config();
        sendToBet(chips, chips_UserCashDownList_Insurance,
                  chips_UserCashDownList_Insurance_Position, config->getChipShift_X_L() * 0.2f,
                  config->getChipShift_X_H() * 1.2f, config->getChipShift_Y_L() * 1.2f,
                  config->getChipShift_Y_H() * 0.2f, false);
        chip_User_AccountRefresh();
        isInsurance = true;
    } else {
        // The cash no longer covers the price: the offer is answered as declined.
        eng::log("insurance: the cash does not cover the price");
    }
    UserCheckedInsurance = true;
    isScheduled = false;
}

void BJKGamePlayer::userCheckInsuranced(float) {
    isScheduled = false;
    UserCheckedInsurance = true;
    isInsurance = false;
}
