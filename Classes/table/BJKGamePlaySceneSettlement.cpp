// Dealer play and settlement: the dealer draws to 17, each hand is decided against the
// dealer, and the chips that pay or collect each bet move on the table.
#include <algorithm>

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameResult.h"

namespace {

bool isDealerBlackJack(BJKGamePlayer* dealer) {
    return dealer->getcurrentCardsValue() == 21 && countOf(dealer->getpokerCardList_Deal()) == 2;
}

int jitter(float low, float high) {
    return tableServices::config()->getRandomNumber(static_cast<int>(low), static_cast<int>(high));
}

// Sends winnings from around the win point onto the bet spot, spread a little wider than a
// placed bet.
void flyFromWinPoint(BJKGamePlayer* seat, eng::Array* chips, const eng::Point& spot) {
    Config* config = tableServices::config();
    for (eng::Ref* r : *chips) {
        auto* chip = static_cast<BJKChip*>(r);
        chip->setchipType(CHIP_TYPE_BET);
        chip->setchipVessel(-1);
        chip->setreferenceChipVessel(-1);
        chip->placeAt(
            seat->getchips_UserCashList_Win() +
            eng::Point(static_cast<float>(jitter(-100, 10)), static_cast<float>(jitter(-100, 10))));
        chip->setposition_Target(spot + config->randomChipShift(1.4f));
    }
}

}  // namespace

void BJKGamePlayScene::dealerGetCard(float) {
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    if (!dealer) return;
    if (!dealer->isSteadyAsRefreshed()) return;
    dealer->cardValueCalculateRefresh();
    eng::Array* hand = dealer->getpokerCardList_Deal();
    if (!dealer->isPokerCardListSteady(hand)) return;
    int value = dealer->getcurrentCardsValue();
    if (value > 16 || value <= 0) {
        dealer->standHand(GAME_CARD_LIST_DEAL);
        return;
    }
    if (!takeableCards()) return;
    dealCardTo(dealer, hand, true);
    static_cast<BJKPokerCard*>(hand->lastObject())
        ->setmoveDelay(tableServices::config()->getDealerGetCardDelay());
    dealer->cardValueCalculateRefresh();
    dealer->cardsZorderRefresh(hand);
}

void BJKGamePlayScene::recordResultFields(BJKGamePlayer* seat, bool extend) {
    GameResult* result = gameResult;
    result->setIsGambledAllChips(seat->getisGambledAllChips());
    result->setIsBlackJack(seat->getisBlackJack());
    result->setIsDouble(seat->getisDouble());
    result->setIsDouble_Extend(seat->getisDouble_Extend());
    result->setIsSplit(seat->getisSplit());
    result->setIsInsurance(seat->getisInsurance() || result->getIsInsurance());
    if (extend) {
        result->setResult_ExtendIndex(result->getResultIndex() == 0 ? 1 : 2);
        result->setCardCount_Extend(
            static_cast<int>(countOf(seat->getpokerCardList_Deal_Extend())));
    } else {
        result->setResultIndex(result->getResult_ExtendIndex() == 0 ? 1 : 2);
        result->setCardCount(static_cast<int>(countOf(seat->getpokerCardList_Deal())));
    }
    seat->setconfirmPopDelay(1000);
    if (extend) {
        seat->setisResultConfirmPop_Extend(true);
        seat->setisResultConfirm_Extend(false);
    } else {
        seat->setisResultConfirmPop(true);
        seat->setisResultConfirm(false);
    }
}

void BJKGamePlayScene::resultEnd(BJKGamePlayer* seat) {
    if (!seat || !gameResult) return;
    bool extend = seat->getcurrentCardList() == GAME_CARD_LIST_EXTEND;
    eng::Array* bet =
        extend ? seat->getchips_UserCashDownList_Extend() : seat->getchips_UserCashDownList();
    int stake = seat->chips_GetUserCash(bet);
    int u = extend ? seat->getcurrentCardsValue_Extend() : seat->getcurrentCardsValue();
    int d = gamePlayer_Dealer->getcurrentCardsValue();
    bool handBlackJack = !extend && seat->getisBlackJack();
    bool dealerBlackJack = isDealerBlackJack(gamePlayer_Dealer);
    int previous = extend ? gameResult->getResultAccount_Extend() : gameResult->getResultAccount();
    BlackJackGameResult outcome;
    int amount;
    if (d < u || (d == u && handBlackJack && !dealerBlackJack)) {
        outcome = handBlackJack ? GameResult_BlackJack : GameResult_Win;
        amount =
            handBlackJack ? tableServices::saturate(static_cast<long long>(stake) * 3 / 2) : stake;
        userCashWin(seat);
    } else if (d == u && handBlackJack == dealerBlackJack) {
        outcome = GameResult_Push;
        amount = 0;
    } else {
        outcome = GameResult_Lose;
        amount = tableServices::saturate(static_cast<long long>(previous) - stake);
        userCashDownLose(seat);
    }
    if (extend) {
        gameResult->setCashDown_Extend(stake);
        gameResult->setResult_Extend(outcome);
        gameResult->setResultAccount_Extend(amount);
        gameResult->setValue_Extend(std::max(u, 0));
    } else {
        gameResult->setCashDown(stake);
        gameResult->setResult(outcome);
        gameResult->setResultAccount(amount);
        gameResult->setValue(std::max(u, 0));
    }
    recordResultFields(seat, extend);
}

void BJKGamePlayScene::resultEnd_Bust(BJKGamePlayer* seat) {
    if (!seat || !gameResult) return;
    bool extend = seat->getcurrentCardList() == GAME_CARD_LIST_EXTEND;
    if (extend ? seat->getisResultConfirm_Extend() : seat->getisResultConfirm()) return;
    eng::Array* bet =
        extend ? seat->getchips_UserCashDownList_Extend() : seat->getchips_UserCashDownList();
    int stake = seat->chips_GetUserCash(bet);
    userCashDownLose(seat);
    if (extend) {
        gameResult->setCashDown_Extend(stake);
        gameResult->setResult_Extend(GameResult_Lose);
        gameResult->setResultAccount_Extend(tableServices::saturate(
            static_cast<long long>(gameResult->getResultAccount_Extend()) - stake));
        gameResult->setValue_Extend(0);
    } else {
        gameResult->setCashDown(stake);
        gameResult->setResult(GameResult_Lose);
        gameResult->setResultAccount(-stake);
        gameResult->setValue(0);
    }
    recordResultFields(seat, extend);
}

void BJKGamePlayScene::userCashWin(BJKGamePlayer* seat) {
    if (!seat) return;
    eng::Array* bet = seat->currentBetList();
    int stake = seat->chips_GetUserCash(bet);
    eng::Array* paid = eng::Array::create();
    for (eng::Ref* r : *bet) {
        paid->addObject(seat->createChip(static_cast<BJKChip*>(r)->getchipValue(), eng::Point()));
    }
    if (seat->getisBlackJack() && seat->getcurrentCardList() == GAME_CARD_LIST_DEAL) {
        for (eng::Ref* r : *seat->chips_ExchangeCreate(stake / 2)) paid->addObject(r);
    }
    flyFromWinPoint(seat, paid, seat->getchips_UserCashDownList_Position());
    for (eng::Ref* r : *paid) bet->addObject(r);
}

void BJKGamePlayScene::userCashDownLose(BJKGamePlayer* seat) {
    if (!seat) return;
    eng::Array* bet = seat->currentBetList();
    for (eng::Ref* r : *bet) {
        auto* chip = static_cast<BJKChip*>(r);
        chip->setchipType(CHIP_TYPE_EXCHANGED);
        chip->setchipVessel(-1);
        chip->setreferenceChipVessel(-1);
        chip->setposition_Target(seat->getchips_UserCashLost_Position());
        seat->getchips_UserCashLost()->addObject(chip);
    }
    bet->removeAllObjects();
    seat->chip_User_AccountRefresh();
}

void BJKGamePlayScene::returnBet(BJKGamePlayer* seat, eng::Array* bet) {
    if (!seat || !bet) return;
    for (eng::Ref* r : *bet) {
        auto* chip = static_cast<BJKChip*>(r);
        chip->setchipType(CHIP_TYPE_CASH);
        seat->getchips_UserCashList()->addObject(chip);
        seat->getchips_UserCashList_Stack()->addObject(chip);
    }
    bet->removeAllObjects();
    if (tableServices::isMusicOn()) tableServices::playCashWinSound();
    seat->chips_UserCashList_ChangeRefresh();
    seat->chip_User_AccountRefresh();
}

void BJKGamePlayScene::userCashDownBack(BJKGamePlayer* seat) {
    if (seat) returnBet(seat, seat->currentBetList());
}

void BJKGamePlayScene::userCashInsuranceDownBack(BJKGamePlayer* seat) {
    if (seat) returnBet(seat, seat->getchips_UserCashDownList_Insurance());
}

void BJKGamePlayScene::userCashBonus(BJKGamePlayer* seat, int amount) {
    if (!seat || amount <= 0) return;
    Config* config = tableServices::config();
    for (eng::Ref* r : *seat->chips_ExchangeCreate(amount)) {
        auto* chip = static_cast<BJKChip*>(r);
        chip->placeAt(eng::Point(static_cast<float>(config->getRandomNumber(-4, 4)),
                                 static_cast<float>(config->getRandomNumber(-1, 4))));
        seat->getchips_UserCashList()->addObject(chip);
        seat->getchips_UserCashList_Stack()->addObject(chip);
    }
    seat->chips_UserCashList_ChangeRefresh();
    seat->chip_User_AccountRefresh();
}

eng::String* BJKGamePlayScene::selectChipValueTexture(int value) const {
    return gamePlayer_User ? gamePlayer_User->selectChipValueTexture(value) : nullptr;
}

void BJKGamePlayScene::settleInsurance() {
    BJKGamePlayer* user = gamePlayer_User;
    user->setisInsurance(false);
    user->setisAllInsuranceEnd(true);
    eng::Array* insurance = user->getchips_UserCashDownList_Insurance();
    int stake = user->chips_GetUserCash(insurance);
    gameResult->setCashDown_Insurance(stake);
    gameResult->setIsInsurance(true);
    if (isDealerBlackJack(gamePlayer_Dealer) && countOf(insurance) > 0) {
        int won = tableServices::saturate(2LL * stake);
        Config* config = tableServices::config();
        // The winnings start at the win point itself and fly onto the insurance spot.
        for (eng::Ref* r : *user->chips_ExchangeCreate(won)) {
            auto* chip = static_cast<BJKChip*>(r);
            chip->setchipType(CHIP_TYPE_CASH);
            chip->setchipVessel(-1);
            chip->setreferenceChipVessel(-1);
            chip->placeAt(user->getchips_UserCashList_Win());
            chip->setposition_Target(user->getchips_UserCashDownList_Insurance_Position() +
                                     config->randomChipShift(0.2f, 1.2f, 1.2f, 0.2f));
            insurance->addObject(chip);
        }
        gameResult->setResult_Insurance(GameResult_Win);
        gameResult->setResultAccount_Insurance(won);
    } else {
        for (eng::Ref* r : *insurance) {
            auto* chip = static_cast<BJKChip*>(r);
            chip->setposition_Target(user->getchips_UserCashLost_Position());
            user->getchips_UserCashLost()->addObject(chip);
        }
        insurance->removeAllObjects();
        gameResult->setResult_Insurance(GameResult_Lose);
        gameResult->setResultAccount_Insurance(-stake);
    }
    user->chips_UserCashList_ChangeRefresh();
    user->chip_User_AccountRefresh();
}
