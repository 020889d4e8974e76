// The table's restore point: the hand in progress written with the records beside it, and
// the table rebuilt from it when it opens in normal play.
#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "GameState.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kCardsOnTable = 312;  // six decks

std::size_t count(eng::Array* list) {
    return list ? list->count() : 0;
}

// A new card like `source` in `list`, its picture added to `node`. Setting isShow starts the
// flip, so a face-up card turns face up again.
void rebuildCard(BJKPokerCard* source, eng::Array* list, eng::Node* node) {
    BJKPokerCard* card =
        BJKPokerCard::create(source->getfrontPageString(), source->getposition_Now());
    card->setcardValue(source->getcardValue());
    card->setcardSuit(source->getcardSuit());
    card->setisShow(source->getisShow());
    card->setisRemove(source->getisRemove());
    card->setposition_Target(source->getposition_Target());
    card->setrotation_Now(source->getrotation_Now());
    card->setrotation_Target(source->getrotation_Target());
    card->setrotation_Speed(source->getrotation_Speed());
    list->addObject(card);
    card->addToSuperNode(node);
}

void rebuildCards(eng::Array* from, eng::Array* into, eng::Node* node) {
    for (eng::Ref* object : *from) rebuildCard(static_cast<BJKPokerCard*>(object), into, node);
}

// New chips like those of `from` in `into`, owned by `seat`; the stack layout gives them
// fresh targets (their reference vessel starts at -1).
void rebuildChips(eng::Array* from, eng::Array* into, BJKGamePlayer* seat, eng::Node* node) {
    for (eng::Ref* object : *from) {
        auto* source = static_cast<BJKChip*>(object);
        BJKChip* chip = BJKChip::create(source->getchipTextureString(), source->getposition_Now());
        chip->setgamePlayer(seat);
        chip->setisRemove(source->getisRemove());
        chip->setchipType(source->getchipType());
        chip->setchipValue(source->getchipValue());
        chip->setchipVessel(source->getchipVessel());
        chip->setposition_Target(source->getposition_Target());
        chip->setrotation_Now(source->getrotation_Now());
        into->addObject(chip);
        chip->addToSuperNode(node);
    }
}

// Everything the rebuild reads is there: both seats of the right kinds and every card.
bool isWhole(GameState* state) {
    BJKGamePlayer* user = state->getgamePlayer_User();
    BJKGamePlayer* dealer = state->getgamePlayer_Dealer();
    if (!user || !dealer || user->getgamePlayerType() != GAME_PLAYER_USER ||
        dealer->getgamePlayerType() != GAME_PLAYER_DEALER) {
        return false;
    }
    std::size_t cards =
        count(state->getpokerCardList_NotDeal()) + count(state->getpokerCardList_Recycle()) +
        count(dealer->getpokerCardList_Deal()) + count(user->getpokerCardList_Deal()) +
        count(user->getpokerCardList_Deal_Extend());
    return cards == kCardsOnTable;
}

}  // namespace

eng::String* BJKGamePlayScene::saveGameState() {
    GameState* state = GameState::create();
    state->setisIntialNewHand(isIntialNewHand);
    state->setisNewHand(isNewHand);
    state->setisIntialCard(isIntialCard);
    state->setdealerGetCardDelay(dealerGetCardDelay);
    state->setgamePlayer_Dealer(gamePlayer_Dealer);
    state->setgamePlayer_User(gamePlayer_User);
    state->setpokerCardList_NotDeal(pokerCardList_NotDeal);
    state->setpokerCardList_Recycle(pokerCardList_Recycle);
    state->setresult_History(result_History);
    state->setresult_HistoryThisHand(result_HistoryThisHand);
    return state->saveData();
}

void BJKGamePlayScene::saveRestorePoint() {
    if (!isNormalPlay()) return;
    eng::TimeOfDay now = eng::Clock::shared()->now();
    eng::log("saveRestorePoint sec is %lld", static_cast<long long>(now.seconds));
    eng::log("saveRestorePoint sec is %lld", static_cast<long long>(now.microseconds));
    // The five records go to the data file in one write: a restore point is whole or absent.
    GameStatistics::holdRecordWrites();
    GameStatistics::saveCurrentGameStatistics("Game_States", saveGameState()->getString());
    if (gameStatistics) {
        GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                                  gameStatistics->toString()->getString());
    }
    if (gameResult) {
        GameStatistics::saveCurrentGameStatistics("Game_Result",
                                                  gameResult->toString()->getString());
    }
    GameStatistics::saveCurrentGameStatistics("Game_Settings",
                                              tableServices::isMusicOn() ? "On" : "Off");
    GameStatistics::saveCurrentGameStatistics("BetChips",
                                              std::to_string(gamePlayer_User->chips_GetUserCash(
                                                  gamePlayer_User->getchips_UserCashDownList())));
    GameStatistics::releaseRecordWrites();
}

bool BJKGamePlayScene::loadRestorePoint() {
    eng::String* text = GameStatistics::loadCurrentGameStatistics("Game_States");
    return text && !text->getString().empty() && loadGameState(text->getString(), this);
}

bool BJKGamePlayScene::loadGameState(const std::string& text, eng::Node* node) {
    GameState* state = GameState::loadData(text, this);
    if (!state || !isWhole(state)) {
        eng::log("stored game state cannot be read; the table starts fresh");
        return false;
    }
    isIntialNewHand = state->getisIntialNewHand();
    isNewHand = state->getisNewHand();
    isIntialCard = state->getisIntialCard();
    dealerGetCardDelay = state->getdealerGetCardDelay();

    BJKGamePlayer* from = state->getgamePlayer_Dealer();
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    dealer->setgamePlayerType(from->getgamePlayerType());
    dealer->setgamePlayerNation(from->getgamePlayerNation());
    dealer->setgamePlayerName(from->getgamePlayerName());
    dealer->setisMe(from->getisMe());
    dealer->setisEverDone(from->getisEverDone());
    dealer->setisDealDone(from->getisDealDone());
    dealer->setisHitDone(from->getisHitDone());
    dealer->setisStandDone(from->getisStandDone());
    dealer->setisDoubleDone(from->getisDoubleDone());
    dealer->setisSplitDone(from->getisSplitDone());
    dealer->setisInsuranceDone(from->getisInsuranceDone());
    dealer->setcurrentCardList(from->getcurrentCardList());
    dealer->setisSplit(from->getisSplit());
    dealer->setisInsurance(from->getisInsurance());
    dealer->setisAllEnd(from->getisAllEnd());
    dealer->setisAllInsuranceEnd(from->getisAllInsuranceEnd());
    dealer->setisResultConfirmPop(from->getisResultConfirmPop());
    dealer->setisResultConfirm(from->getisResultConfirm());
    dealer->setisBust(from->getisBust());
    dealer->setisStand(from->getisStand());
    dealer->setisBlackJack(from->getisBlackJack());
    dealer->setcurrentCardsValue(from->getcurrentCardsValue());
    rebuildCards(from->getpokerCardList_Deal(), dealer->getpokerCardList_Deal(), node);
    dealer->cardsZorderRefresh(dealer->getpokerCardList_Deal());

    from = state->getgamePlayer_User();
    BJKGamePlayer* user = gamePlayer_User;
    user->setgamePlayerType(from->getgamePlayerType());
    user->setgamePlayerNation(from->getgamePlayerNation());
    user->setgamePlayerName(from->getgamePlayerName());
    user->setisMe(from->getisMe());
    user->setisEverDone(from->getisEverDone());
    user->setisDealDone(from->getisDealDone());
    user->setisHitDone(from->getisHitDone());
    user->setisStandDone(from->getisStandDone());
    user->setisDoubleDone(from->getisDoubleDone());
    user->setisSplitDone(from->getisSplitDone());
    user->setisInsuranceDone(from->getisInsuranceDone());
    user->setcashAcount(from->getcashAcount());
    user->setcashDownAcount(from->getcashDownAcount());
    user->setcashDownExtendAcount(from->getcashDownExtendAcount());
    user->setcashDownInsuranceAcount(from->getcashDownInsuranceAcount());
    user->setcashDownIntial(from->getcashDownIntial());
    user->setisChips_UserCashList_Change(from->getisChips_UserCashList_Change());
    user->setisChips_UserCashList_NeedOptimize(from->getisChips_UserCashList_NeedOptimize());
    rebuildChips(from->getchips_UserCashList_Stack(), user->getchips_UserCashList_Stack(), user,
                 node);
    user->chipsZorderRefresh(user->getchips_UserCashList_Stack());
    for (eng::Ref* chip : *user->getchips_UserCashList_Stack()) {
        user->getchips_UserCashList()->addObject(chip);
    }
    user->chips_UserCashList_ChangeRefresh();
    eng::Array* (BJKGamePlayer::*const chipLists[])() const = {
        &BJKGamePlayer::getchips_UserCashList_Remove, &BJKGamePlayer::getchips_UserCashDownList,
        &BJKGamePlayer::getchips_UserCashDownList_Extend,
        &BJKGamePlayer::getchips_UserCashDownList_Insurance, &BJKGamePlayer::getchips_UserCashLost};
    for (auto list : chipLists) {
        rebuildChips((from->*list)(), (user->*list)(), user, node);
        user->chipsZorderRefresh((user->*list)());
    }
    user->setisGambledAllChips(from->getisGambledAllChips());
    user->setcurrentCardList(from->getcurrentCardList());
    user->setisSplit(from->getisSplit());
    user->setisInsurance(from->getisInsurance());
    GameStatistics* statistics = tableServices::applicationStatistics();
    if (statistics && statistics->getDataIsOldVersion()) {
        user->setUserCheckedInsurance(true);
        user->setisScheduled(false);
    } else {
        user->setUserCheckedInsurance(from->getUserCheckedInsurance());
        user->setisScheduled(from->getisScheduled());
    }
    user->setisAllEnd(from->getisAllEnd());
    user->setisAllInsuranceEnd(from->getisAllInsuranceEnd());
    user->setisResultConfirmPop(from->getisResultConfirmPop());
    user->setisResultConfirm(from->getisResultConfirm());
    user->setisBust(from->getisBust());
    user->setisStand(from->getisStand());
    user->setisBlackJack(from->getisBlackJack());
    user->setisDouble(from->getisDouble());
    user->setisHitOn19(from->getisHitOn19());
    user->setisHitOn20(from->getisHitOn20());
    user->setisStandLess6(from->getisStandLess6());
    user->setcurrentCardsValue(from->getcurrentCardsValue());
    user->setcardCount(from->getcardCount());
    rebuildCards(from->getpokerCardList_Deal(), user->getpokerCardList_Deal(), node);
    user->cardsZorderRefresh(user->getpokerCardList_Deal());
    user->setisAllEnd_Extend(from->getisAllEnd_Extend());
    user->setisResultConfirmPop_Extend(from->getisResultConfirmPop_Extend());
    user->setisResultConfirm_Extend(from->getisResultConfirm_Extend());
    user->setisBust_Extend(from->getisBust_Extend());
    user->setisStand_Extend(from->getisStand_Extend());
    user->setisBlackJack_Extend(from->getisBlackJack_Extend());
    user->setisDouble_Extend(from->getisDouble_Extend());
    user->setisHitOn19_Extend(from->getisHitOn19_Extend());
    user->setisHitOn20_Extend(from->getisHitOn20_Extend());
    user->setisStandLess6_Extend(from->getisStandLess6_Extend());
    user->setcurrentCardsValue_Extend(from->getcurrentCardsValue_Extend());
    user->setcardCount_Extend(from->getcardCount_Extend());
    rebuildCards(from->getpokerCardList_Deal_Extend(), user->getpokerCardList_Deal_Extend(), node);
    user->cardsZorderRefresh(user->getpokerCardList_Deal_Extend());

    rebuildCards(state->getpokerCardList_NotDeal(), pokerCardList_NotDeal, node);
    rebuildCards(state->getpokerCardList_Recycle(), pokerCardList_Recycle, node);
    for (eng::Ref* entry : *state->getresult_History()) result_History->addObject(entry);
    if (state->getresult_HistoryThisHand()) {
        setresult_HistoryThisHand(state->getresult_HistoryThisHand());
    }
    return true;
}
