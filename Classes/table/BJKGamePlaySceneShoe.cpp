#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "engine/Log.h"

namespace {

// Suits in the order the decks are built: spades, diamonds, clubs, hearts.
const Suit kDeckSuits[4] = {SUIT_SPADE, SUIT_DIAMOND, SUIT_CLUB, SUIT_HEART};

}  // namespace

void BJKGamePlayScene::intialCard() {
    const eng::Point origin(-83, 583);
    for (int deck = 0; deck < 6; ++deck) {
        for (Suit suit : kDeckSuits) {
            for (int rank = 1; rank <= 13; ++rank) {
                BJKPokerCard* card =
                    BJKPokerCard::create(tableServices::pokerCardName(suit, rank), origin);
                card->setposition_Now(origin);
                card->setposition_Target(origin);
                card->setcardValue(rank);
                card->setcardSuit(suit);
                card->setisShow(false);
                pokerCardList_Creat->addObject(card);
                card->addToSuperNode(this);
            }
        }
    }
    shuffleIntoShoe();
}

void BJKGamePlayScene::recycleHand(eng::Array* hand) {
    if (!hand) return;
    Config* config = tableServices::config();
    for (eng::Ref* r : *hand) {
        auto* card = static_cast<BJKPokerCard*>(r);
        card->setTarget(config->getCardRecyclePos(), config->getCardRecycleRotation());
        pokerCardList_Recycle->addObject(card);
    }
    hand->removeAllObjects();
}

void BJKGamePlayScene::recycleCards(BJKGamePlayer* seat) {
    if (!seat) return;
    if (seat->getgamePlayerType() == GAME_PLAYER_USER) {
        recycleHand(seat->currentCardListArray());
    } else if (seat->getgamePlayerType() == GAME_PLAYER_DEALER) {
        recycleHand(seat->getpokerCardList_Deal());
    }
}

void BJKGamePlayScene::recycleAllTheCards() {
    pokerCardList_Creat->removeAllObjects();
    for (eng::Ref* r : *pokerCardList_NotDeal) pokerCardList_Creat->addObject(r);
    for (eng::Ref* r : *pokerCardList_Recycle) pokerCardList_Creat->addObject(r);
    pokerCardList_NotDeal->removeAllObjects();
    pokerCardList_Recycle->removeAllObjects();
    shuffleIntoShoe();
    isRecycleCardsAnimationRunning = false;
}

void BJKGamePlayScene::shuffleIntoShoe() {
    Config* config = tableServices::config();
    for (std::size_t n = pokerCardList_Creat->count(); n > 0; --n) {
        int index = config->getRandomNumber(0, static_cast<int>(pokerCardList_Creat->count()));
        auto* card = static_cast<BJKPokerCard*>(
            pokerCardList_Creat->objectAtIndex(static_cast<std::size_t>(index)));
        card->setposition_Target(pokerCardNotDeal_Position);
        card->setposition_Now(pokerCardNotDeal_Position);
        card->setisShow(false);
        restOffTable(card);
        pokerCardList_NotDeal->addObject(card);
        pokerCardList_Creat->removeObjectAtIndex(static_cast<std::size_t>(index));
    }
}

bool BJKGamePlayScene::isCardList_Deal_InSteady(eng::Array* list) {
    if (!list) return true;
    for (eng::Ref* r : *list) {
        auto* card = static_cast<BJKPokerCard*>(r);
        const eng::Point& now = card->getposition_Now();
        const eng::Point& target = card->getposition_Target();
        // A card counts as moving only while both coordinates differ.
        if (now.x != target.x && now.y != target.y) return false;
    }
    return true;
}

bool BJKGamePlayScene::isCardsNotDealSteady() const {
    return isCardList_Deal_InSteady(pokerCardList_NotDeal);
}

bool BJKGamePlayScene::isCardsRecycleSteady() const {
    return isCardList_Deal_InSteady(pokerCardList_Recycle);
}

bool BJKGamePlayScene::isCardsNotDealRecycleSteady() const {
    return isCardsNotDealSteady() && isCardsRecycleSteady();
}

void BJKGamePlayScene::restOffTable(BJKPokerCard* card) {
    // The shoe and the discard pile lie off the screen: their cards need not be drawn at all,
    // which keeps the frame's drawing to the cards in play.
    eng::Sprite* sprite = card->getcardSprite();
    if (sprite && sprite->isVisible()) sprite->setVisible(false);
}

BJKPokerCard* BJKGamePlayScene::takeCardFromShoe() {
    if (countOf(pokerCardList_NotDeal) == 0) {
        if (countOf(pokerCardList_Recycle) == 0) return nullptr;
        // Training never reshuffles between hands, so a long run can use up the shoe: the
        // discard pile is shuffled back in rather than dealing from nothing.
        eng::log("shoe empty: the discard pile is shuffled back in");
        recycleAllTheCards();
    }
    auto* card = static_cast<BJKPokerCard*>(pokerCardList_NotDeal->lastObject());
    card->retain();
    card->autorelease();
    pokerCardList_NotDeal->removeLastObject();
    if (card->getcardSprite()) card->getcardSprite()->setVisible(true);
    return card;
}

bool BJKGamePlayScene::dealCardTo(BJKGamePlayer* seat, eng::Array* hand, bool faceUp) {
    if (!seat || !hand) return false;
    BJKPokerCard* card = takeCardFromShoe();
    if (!card) return false;
    card->setisShow(faceUp);
    card->setcanPlayMusic(true);
    seat->sendCardToSlot(card, hand->count());
    hand->addObject(card);
    return true;
}

int BJKGamePlayScene::shoeGaugeLevel(int undealt, int threshold) {
    if (threshold >= 312) return undealt > threshold ? 10 : 0;
    int g = ((undealt - threshold) * 10) / (312 - threshold) + 1;
    if (g > 10) return 10;
    if (g == 1 && undealt <= threshold) return 0;
    return g < 0 ? 0 : g;
}

void BJKGamePlayScene::cardGaugeRefresh() {
    int g = shoeGaugeLevel(static_cast<int>(countOf(pokerCardList_NotDeal)),
                           tableServices::config()->getRecycleCardsCountLeft());
    for (std::size_t i = static_cast<std::size_t>(g); i < countOf(cardGauge_Arr); ++i) {
        static_cast<eng::Node*>(cardGauge_Arr->objectAtIndex(i))->setVisible(false);
    }
}
