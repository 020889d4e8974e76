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

// The live seat `into` takes every field of the record read into `from`; its chips and cards
// are made anew, each list in record order. The cash chips are laid out on their stacks.
void restoreSeat(BJKGamePlayer* from, BJKGamePlayer* into, eng::Node* node) {
    into->copyRecordFields(from);
    for (const BJKGamePlayer::RecordField& field : BJKGamePlayer::recordFields()) {
        if (!into->hasRecordField(field)) continue;
        if (field.kind == BJKGamePlayer::RecordField::Kind::ChipList) {
            eng::Array* chips = (into->*field.getList)();
            rebuildChips((from->*field.getList)(), chips, into, node);
            into->chipsZorderRefresh(chips);
            if (chips == into->getchips_UserCashList_Stack()) {
                for (eng::Ref* chip : *chips) into->getchips_UserCashList()->addObject(chip);
                into->chips_UserCashList_ChangeRefresh();
            }
        } else if (field.kind == BJKGamePlayer::RecordField::Kind::Cards) {
            eng::Array* cards = (into->*field.getList)();
            rebuildCards((from->*field.getList)(), cards, node);
            into->cardsZorderRefresh(cards);
        }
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
    // The records go to the data file in one write: a restore point is whole or absent.
    GameStatistics::holdRecordWrites();
    GameStatistics::saveCurrentGameStatistics("Game_States", saveGameState()->getString());
    if (gameStatistics) {
        GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                                  gameStatistics->toString()->getString());
        GameStatistics::saveCurrentGameStatistics(GameStatistics::kSplitTimesKey,
                                                  gameStatistics->splitTimesText());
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

    restoreSeat(state->getgamePlayer_Dealer(), gamePlayer_Dealer, node);
    restoreSeat(state->getgamePlayer_User(), gamePlayer_User, node);
    // A record of the older form had no insurance answer: its round counts as answered.
    GameStatistics* statistics = tableServices::applicationStatistics();
    if (statistics && statistics->getDataIsOldVersion()) {
        gamePlayer_User->setUserCheckedInsurance(true);
        gamePlayer_User->setisScheduled(false);
    }

    rebuildCards(state->getpokerCardList_NotDeal(), pokerCardList_NotDeal, node);
    rebuildCards(state->getpokerCardList_Recycle(), pokerCardList_Recycle, node);
    for (eng::Ref* entry : *state->getresult_History()) result_History->addObject(entry);
    if (state->getresult_HistoryThisHand()) {
        setresult_HistoryThisHand(state->getresult_HistoryThisHand());
    }
    return true;
}
