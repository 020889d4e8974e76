// The round controller: run once per frame, it moves a hand forward through dealing, the
// peek, insurance, the user's turn, the dealer's turn, settlement and the hand's end, and
// prepares the next hand between hands.
#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameStatistics.h"

namespace {

// addHistory() drops entries from index 0, the oldest end, until this many are left: an eleventh
// entry pushes out the first.
const std::size_t kHistoryLimit = 10;

}  // namespace

bool BJKGamePlayScene::seatsSteady() const {
    return gamePlayer_User->isSteady() && gamePlayer_Dealer->isSteady();
}

// Once per rest between hands, after the hand's end has been recorded: while the hand is
// still open its own checkpoints keep it.
void BJKGamePlayScene::saveWhenCleared() {
    BJKGamePlayer* user = gamePlayer_User;
    if (isRestSaved || isNewHand || countOf(user->getpokerCardList_Deal()) > 0 ||
        countOf(user->getpokerCardList_Deal_Extend()) > 0 ||
        countOf(gamePlayer_Dealer->getpokerCardList_Deal()) > 0 || !isCardsNotDealRecycleSteady()) {
        return;
    }
    if (isNormalPlay()) {
        gameStatistics->setCash(userChipsTotal());
        saveRestorePoint();
    }
    isRestSaved = true;
}

// What a restore brings back of the hand in progress: the user's cards, the decisions, the
// insurance answer, the dealer's stand, the settlements and the results confirmed. What
// follows from these is replayed by a restore: the dealer's cards come from the saved shoe in
// its order, and chips and cards on their way (stakes and winnings going back to the stack, a
// hand to the discard pile) set off again.
BJKGamePlayScene::HandProgress BJKGamePlayScene::handProgress() const {
    BJKGamePlayer* user = gamePlayer_User;
    return {static_cast<int>(countOf(user->getpokerCardList_Deal())),
            static_cast<int>(countOf(user->getpokerCardList_Deal_Extend())),
            user->getcurrentCardList(),
            user->getisStand(),
            user->getisStand_Extend(),
            user->getisDouble(),
            user->getisDouble_Extend(),
            user->getisSplit(),
            user->getisInsurance(),
            user->getUserCheckedInsurance(),
            user->getisResultConfirm(),
            user->getisResultConfirm_Extend(),
            gamePlayer_Dealer->getisStand(),
            gameResult->getResult(),
            gameResult->getResult_Extend(),
            gameResult->getResult_Insurance()};
}

// From the deal on, the hand is saved when what a restore brings back of it changes. A card
// dealt to the user is saved in its frame; other changes in the frame after a save wait one
// frame, so that the changes of consecutive frames go in one save. The save that deals the
// user's first cards makes the table wait, from the next frame on, until it is durable: the
// cards' faces show only then, so a process ended at any moment never deals a hand it has
// shown again.
void BJKGamePlayScene::saveWhenHandMoved() {
    if (!isNormalPlay() || !isNewHand) return;
    ++framesSinceHandSave_;
    const HandProgress progress = handProgress();
    if (savedHandProgress_ == progress) return;
    const bool cardDealt = !savedHandProgress_ || (*savedHandProgress_)[0] < progress[0] ||
                           (*savedHandProgress_)[1] < progress[1];
    if (!cardDealt && framesSinceHandSave_ < 2) return;
    const bool handDealt =
        progress[0] > 0 && (!savedHandProgress_ || (*savedHandProgress_)[0] == 0);
    saveRestorePoint();
    savedHandProgress_ = progress;
    framesSinceHandSave_ = 0;
    if (handDealt) dealSave_ = GameStatistics::recordWriteMark();
}

void BJKGamePlayScene::gameProcessControl(float) {
    if (!gamePlayer_User || !gamePlayer_Dealer) return;
    saveWhenCleared();
    showCashLabels();
    if (isTableHalted) return;
    if (isNormalPlay()) {
        detectShowedAchievement();
        showAchievementAndSounds();
        cardGaugeRefresh();
    }
    saveWhenCleared();
    if (isNewHand) {
        playHandSteps();
        saveWhenHandMoved();
    } else {
        betweenHands();
    }
}

void BJKGamePlayScene::playHandSteps() {
    BJKGamePlayer* user = gamePlayer_User;
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    eng::Array* main = user->getpokerCardList_Deal();
    eng::Array* extend = user->getpokerCardList_Deal_Extend();
    eng::Array* dealerHand = dealer->getpokerCardList_Deal();

    // H1
    isIntialCard = true;
    isRestSaved = false;
    // H2: the user's first two cards, both in one frame.
    if (user->getcurrentCardList() == GAME_CARD_LIST_DEAL && !user->getisStand() &&
        countOf(main) <= 1 && user->isSteady()) {
        while (countOf(main) < 2 && takeableCards()) dealCardTo(user, main, true);
        user->cardValueCalculateRefresh();
        user->cardsZorderRefresh(main);
    }
    // H3: the split hand is topped up to two cards when it becomes current.
    if (user->getcurrentCardList() == GAME_CARD_LIST_EXTEND && !user->getisStand_Extend() &&
        countOf(extend) <= 1 && user->isSteady()) {
        while (countOf(extend) < 2 && takeableCards()) dealCardTo(user, extend, true);
        user->cardValueCalculateRefresh();
        user->cardsZorderRefresh(extend);
    }
    // H4: the dealer's up card and hole card.
    if (!isUserAllStand() && countOf(dealerHand) <= 1 && seatsSteady() &&
        isCardsNotDealRecycleSteady()) {
        while (countOf(dealerHand) < 2 && takeableCards()) {
            dealCardTo(dealer, dealerHand, countOf(dealerHand) == 0);
        }
        dealer->cardValueCalculateRefresh();
        dealer->cardsZorderRefresh(dealerHand);
    }
    // H5 and H6, the peek: a ten up over an ace ends the user's turn before any decision; an
    // ace up over a ten once the insurance question is closed (answered, or not askable
    // because the cash does not cover it).
    if (countOf(dealerHand) == 2 && dealer->isPeekBlackJack() && !user->isInsuranceQuestionOpen() &&
        seatsSteady() && isCardsNotDealRecycleSteady()) {
        user->standHand(GAME_CARD_LIST_DEAL);
    }
    if (user->getcurrentCardList() == GAME_CARD_LIST_DEAL) playMainHand();     // H7
    if (user->getcurrentCardList() == GAME_CARD_LIST_EXTEND) playSplitHand();  // H8
    // H9
    if (isUserAllStand() && !isUserAllAllDone() && user->isSteady() &&
        !user->isCurrentList_BustNotAllEnd() && !dealer->getisStand()) {
        dealerTurn();
    }
    // H10 to H12: winnings and returned stakes go back to the stack once at rest.
    if (gameResult->getResult_Insurance() != GameResult_None &&
        gameResult->getResultAccount_Insurance() > 0 &&
        countOf(user->getchips_UserCashDownList_Insurance()) > 0 && user->isSteady()) {
        userCashInsuranceDownBack(user);
    }
    if (gameResult->getResult() != GameResult_None && gameResult->getResultAccount() >= 0 &&
        countOf(user->getchips_UserCashDownList()) > 0 && user->isSteady()) {
        returnBet(user, user->getchips_UserCashDownList());
    }
    if (gameResult->getResult_Extend() != GameResult_None &&
        gameResult->getResultAccount_Extend() >= 0 &&
        countOf(user->getchips_UserCashDownList_Extend()) > 0 && user->isSteady()) {
        returnBet(user, user->getchips_UserCashDownList_Extend());
    }
    // H13
    if (isUserAllStand() && !isUserAllAllDone() && dealer->getisStand() && user->isSteady() &&
        user->isChipsRemoveLoseSteady() && dealer->isSteady() && isCardsNotDealRecycleSteady()) {
        settleHands();
    }
    // H14
    if (isNewHand && isUserAllAllDone()) {
        recycleCards(dealer);
        if (seatsSteady() && user->isChipsRemoveLoseSteady() && isCardsNotDealRecycleSteady()) {
            endHand();
        }
    }
}

// Counts the recycled cards as well as the undealt ones. The dealing loops test it so that they
// end with a short hand when both piles are empty.
bool BJKGamePlayScene::takeableCards() const {
    return countOf(pokerCardList_NotDeal) + countOf(pokerCardList_Recycle) > 0;
}

void BJKGamePlayScene::playMainHand() {
    BJKGamePlayer* user = gamePlayer_User;
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    eng::Array* dealerHand = dealer->getpokerCardList_Deal();
    // A 21 stands by itself, after the insurance question when there is one.
    if (!user->getisAllEnd() && countOf(dealerHand) > 1 && user->getcurrentCardsValue() == 21 &&
        !user->isInsuranceQuestionOpen()) {
        user->standHand(GAME_CARD_LIST_DEAL);
    }
    bool atRest = seatsSteady() && isCardsNotDealRecycleSteady();
    if (user->getisBust() && user->getisStand() && !user->getisResultConfirmPop() &&
        !user->getisResultConfirm() && atRest) {
        resultEnd_Bust(user);
        if (user->getisInsurance()) dealer->showCards(dealerHand);
    }
    if (!user->getisAllEnd() && user->getisStand() && user->getisResultConfirm() && atRest) {
        user->setisAllEnd(true);
        recycleHand(user->getpokerCardList_Deal());
        if (user->getisSplit() && !user->getisStand_Extend()) {
            user->listSwitchIn(GAME_CARD_LIST_EXTEND);
        }
        addHistory(gameResult->getResult(), gameResult->getResultAccount());
    }
    if (!user->getisAllEnd() && !user->getisBust() && user->getisStand() && user->getisSplit() &&
        !user->getisStand_Extend() && atRest) {
        user->listSwitchOut(GAME_CARD_LIST_DEAL);
        user->listSwitchIn(GAME_CARD_LIST_EXTEND);
    }
}

void BJKGamePlayScene::playSplitHand() {
    BJKGamePlayer* user = gamePlayer_User;
    if (!user->getisAllEnd_Extend() && countOf(gamePlayer_Dealer->getpokerCardList_Deal()) > 1 &&
        user->getcurrentCardsValue_Extend() == 21) {
        user->standHand(GAME_CARD_LIST_EXTEND);
    }
    bool atRest = seatsSteady() && isCardsNotDealRecycleSteady();
    if (user->getisBust_Extend() && user->getisStand_Extend() &&
        !user->getisResultConfirmPop_Extend() && !user->getisResultConfirm_Extend() && atRest) {
        resultEnd_Bust(user);
    }
    if (!user->getisAllEnd_Extend() && user->getisStand_Extend() &&
        user->getisResultConfirm_Extend() && atRest) {
        user->setisAllEnd_Extend(true);
        recycleHand(user->getpokerCardList_Deal_Extend());
        if (!user->getisAllEnd()) {
            user->listSwitchIn(GAME_CARD_LIST_DEAL);
        }
        addHistory(gameResult->getResult_Extend(), gameResult->getResultAccount_Extend());
    }
}

// An ace and a king dealt to an unsplit hand qualify. Three sevens do not, having three cards, and
// neither does an ace and a king after a split.
bool BJKGamePlayScene::userHasUnsplitTwoCard21() const {
    BJKGamePlayer* user = gamePlayer_User;
    return !user->getisSplit() && countOf(user->getpokerCardList_Deal()) == 2 &&
           user->getcurrentCardsValue() == 21;
}

void BJKGamePlayScene::dealerTurn() {
    BJKGamePlayer* user = gamePlayer_User;
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    eng::Array* dealerHand = dealer->getpokerCardList_Deal();
    if (seatsSteady() && isCardsNotDealSteady()) {
        if (countOf(dealerHand) > 1 && userHasUnsplitTwoCard21()) {
            dealer->standHand(GAME_CARD_LIST_DEAL);
        }
        dealer->showCards(dealerHand);
    }
    if (user->getisInsurance() && user->getUserCheckedInsurance() &&
        dealer->isPokerCardListShowSteady_2Cards(dealerHand)) {
        settleInsurance();
    }
    if (user->isSteady() && !dealer->getisStand() && dealer->isSteady() && isCardsNotDealSteady() &&
        !isUserAllAllDone() && user->isInsuranceEnd()) {
        if (countOf(dealerHand) >= 2 && userHasUnsplitTwoCard21()) {
            dealer->standHand(GAME_CARD_LIST_DEAL);
        } else {
            dealerGetCard(0);
        }
    }
}

void BJKGamePlayScene::settleHands() {
    BJKGamePlayer* user = gamePlayer_User;
    if (user->getcurrentCardList() == GAME_CARD_LIST_DEAL) {
        if (user->getisAllEnd()) {
            if (user->getisSplit() && !user->getisAllEnd_Extend()) {
                user->listSwitchIn(GAME_CARD_LIST_EXTEND);
            }
        } else if (!user->getisResultConfirmPop() && !user->getisResultConfirm()) {
            resultEnd(user);
            user->chips_UserCashList_ChangeRefresh();
            user->chip_User_AccountRefresh();
        } else if (user->getisResultConfirm()) {
            user->setisAllEnd(true);
            user->setisResultConfirm(false);
            user->setisResultConfirmPop(false);
        }
    } else if (user->getcurrentCardList() == GAME_CARD_LIST_EXTEND) {
        if (user->getisAllEnd_Extend()) {
            if (!user->getisAllEnd()) {
                user->listSwitchIn(GAME_CARD_LIST_DEAL);
            }
        } else if (!user->getisResultConfirmPop_Extend() && !user->getisResultConfirm_Extend()) {
            resultEnd(user);
            user->chips_UserCashList_ChangeRefresh();
            user->chip_User_AccountRefresh();
        } else if (user->getisResultConfirm_Extend()) {
            user->setisAllEnd_Extend(true);
            user->setisResultConfirm_Extend(false);
            user->setisResultConfirmPop_Extend(false);
        }
    }
}

void BJKGamePlayScene::endHand() {
    BJKGamePlayer* user = gamePlayer_User;
    isIntialNewHand = false;
    isNewHand = false;
    isCanAllIn = false;
    // The next hand's saves compare with nothing: its deal is its first change.
    savedHandProgress_.reset();
    if (user->getisSplit()) gameResult->setIsSplit(true);
    recordHandEnd();
    user->setisChips_UserCashList_NeedOptimize(true);
    user->chips_Optimize();
}

// Called once for each hand that ends, so a split round can add two entries, and
// result_HistoryThisHand is left at the later one.
void BJKGamePlayScene::addHistory(BlackJackGameResult result, int amount) {
    auto* entry = new GameResultHistory();
    entry->autorelease();
    entry->setResult(result);
    entry->setResultAccount(amount);
    result_History->addObject(entry);
    setresult_HistoryThisHand(entry);
    while (result_History->count() > kHistoryLimit) result_History->removeObjectAtIndex(0);
}

// Stops play for good at this table: trainingGoal picks the won ending, otherwise training closes
// as lost and normal play shows the broke layer.
void BJKGamePlayScene::haltTable(bool trainingGoal) {
    BJKGamePlayer* user = gamePlayer_User;
    isTableHalted = true;
    gameStatistics->setIsBroke(true);
    // The chips left on the table are given up with the table.
    for (eng::Array* list : {user->getchips_UserCashList_Stack()}) {
        for (eng::Ref* r : *list) user->removeChipFromTable(static_cast<BJKChip*>(r));
    }
    // restoreSeat() puts the same chips in both lists, so both are emptied, and only after the
    // loop that still walks the stack.
    user->getchips_UserCashList()->removeAllObjects();
    user->getchips_UserCashList_Stack()->removeAllObjects();
    user->chip_User_AccountRefresh();
    // The ending is shown once, even if the table is halted again.
    if (isEndShown) return;
    isEndShown = true;
    gameStatistics->setCash(0);
    if (trainingGoal) {
        showTrainingCloseLayer(TRAINING_END_WON);
    } else if (!isNormalPlay()) {
        showTrainingCloseLayer(TRAINING_END_LOST);
    } else {
        // Comes after the cash was set to 0, so the stored statistics hold the empty purse.
        saveRestorePoint();
        showBrokeLayer();
    }
}

void BJKGamePlayScene::betweenHands() {
    BJKGamePlayer* user = gamePlayer_User;
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    Config* config = tableServices::config();
    // B1
    if (!isIntialNewHand) {
        dayRollover(false);
        setgameResult(newResultDatedToday());
        user->intialPlayer();
        user->setisChips_UserCashList_Change(true);
        dealer->intialPlayer();
        isIntialNewHand = true;
    }
    // B2
    if (isUserAllDeal()) {
        isNewHand = true;
        isIntialCard = false;
        isCanAllIn = false;
        user->setisDealDone(false);
        user->setcashDownIntial(user->chips_GetUserCash(user->getchips_UserCashDownList()));
    } else if (!isCanAllIn && seatsSteady() && user->isChipsRemoveLoseSteady() &&
               isCardsNotDealRecycleSteady()) {
        isCanAllIn = true;
    }
    // B3
    if (gameStatistics->getCash() < 1 && countOf(user->getchips_UserCashDownList()) == 0 &&
        countOf(user->getchips_UserCashDownList_Extend()) == 0 &&
        countOf(user->getchips_UserCashList_Stack()) == 0) {
        haltTable(false);
        return;
    }
    // B4: never in training, where the shoe only refills itself when it runs dry.
    if (isNormalPlay() &&
        static_cast<int>(countOf(pokerCardList_NotDeal)) <= config->getRecycleCardsCountLeft() &&
        !isRecycleCardsAnimationRunning && !isAchievementLayerPop && !isUnLockShow && !isEndShown &&
        !isShowLayer) {
        isRecycleCardsAnimationRunning = true;
        shuffleCardAnimateLayer();
        recycleAllTheCards();
    }
    // B5
    if (!isNormalPlay() && gameStatistics->getCash() >= kTrainingGoalChips) haltTable(true);
}
