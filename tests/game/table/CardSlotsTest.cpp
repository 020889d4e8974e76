// Where the seats lay their cards, read from the card sprites on a table with the real asset
// pack: every card's corner index stays in sight, no card leaves the screen and the dealer's
// cards never lie over the user's, for every hand size and both hands of a split.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "BJKClue.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "TableScreens.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"

namespace {

using Quad = std::array<eng::Point, 4>;

// The most cards a hand can hold from six decks: the user's 21 aces and the card that busts
// them; the dealer's A A A A A A 6 A A A A and one more (it draws to 17).
constexpr std::size_t kMostUserCards = 22;
constexpr std::size_t kMostDealerCards = 12;

// A rectangle of the sprite's own space (fractions of its size) on the screen.
Quad onScreen(const eng::Node* sprite, float x0, float y0, float x1, float y1) {
    const eng::Size& s = sprite->getContentSize();
    eng::AffineTransform t = sprite->nodeToWorldTransform();
    return {t.apply({x0 * s.width, y0 * s.height}), t.apply({x1 * s.width, y0 * s.height}),
            t.apply({x1 * s.width, y1 * s.height}), t.apply({x0 * s.width, y1 * s.height})};
}

Quad outline(const eng::Node* sprite) {
    return onScreen(sprite, 0, 0, 1, 1);
}

// The rank and suit in the upper left corner of the card picture.
Quad cornerIndex(const eng::Node* sprite) {
    return onScreen(sprite, 0.03f, 0.70f, 0.23f, 0.97f);
}

// Convex quads overlap unless some edge's normal separates them.
bool overlap(const Quad& a, const Quad& b) {
    for (const Quad* q : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            eng::Point e = (*q)[(i + 1) % 4] - (*q)[i];
            eng::Point n(-e.y, e.x);
            float aMin = 1e9f, aMax = -1e9f, bMin = 1e9f, bMax = -1e9f;
            for (const eng::Point& p : a) {
                float d = p.x * n.x + p.y * n.y;
                aMin = std::min(aMin, d);
                aMax = std::max(aMax, d);
            }
            for (const eng::Point& p : b) {
                float d = p.x * n.x + p.y * n.y;
                bMin = std::min(bMin, d);
                bMax = std::max(bMax, d);
            }
            if (aMax <= bMin || bMax <= aMin) return false;
        }
    }
    return true;
}

// Cards of a seat's hands, moved at once to where the seat sent them, in drawing order.
std::vector<eng::Node*> settle(const std::vector<eng::Array*>& hands, BJKGamePlayer* seat) {
    for (eng::Array* hand : hands) {
        for (eng::Ref* r : *hand) {
            auto* card = static_cast<BJKPokerCard*>(r);
            card->setposition_Now(card->getposition_Target());
            card->setrotation_Now(card->getrotation_Target());
            card->getcardSprite()->setPosition(card->getposition_Target());
            card->getcardSprite()->setRotation(card->getrotation_Target());
        }
        seat->cardsZorderRefresh(hand);
    }
    std::vector<eng::Node*> sprites;
    for (eng::Array* hand : hands)
        for (eng::Ref* r : *hand) sprites.push_back(static_cast<BJKPokerCard*>(r)->getcardSprite());
    return sprites;
}

std::size_t drawIndex(const eng::Node* sprite) {
    const std::vector<eng::Node*>& siblings = sprite->getParent()->getChildren();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), sprite) -
                                    siblings.begin());
}

// Every card inside the screen, and no card drawn above another over its corner index.
void expectReadable(const std::vector<eng::Node*>& cards, const std::string& what) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (const eng::Point& p : outline(cards[i])) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 480)
                << what << ": card " << i << " leaves the screen at " << p.x << "," << p.y;
        }
        for (std::size_t j = 0; j < cards.size(); ++j) {
            if (j == i || drawIndex(cards[j]) < drawIndex(cards[i])) continue;
            EXPECT_FALSE(overlap(cornerIndex(cards[i]), outline(cards[j])))
                << what << ": card " << j << " covers the corner of card " << i;
        }
    }
}

void expectApart(const std::vector<eng::Node*>& a, const std::vector<eng::Node*>& b,
                 const std::string& what) {
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            EXPECT_FALSE(overlap(outline(a[i]), outline(b[j]))) << what << ": " << i << "/" << j;
}

void fill(BJKGamePlayScene* table, BJKGamePlayer* seat, eng::Array* hand, std::size_t n) {
    while (hand->count() < n) {
        BJKPokerCard* card = table->takeCardFromShoe();
        ASSERT_NE(card, nullptr);
        card->setisShow(true);
        seat->sendCardToSlot(card, hand->count());
        hand->addObject(card);
    }
}

TEST(CardSlots, EveryCornerStaysInSightAtEveryHandSize) {
    TableScreens t;
    BJKGamePlayScene* table = t.table();
    BJKGamePlayer* user = t.user();
    BJKGamePlayer* dealer = table->getgamePlayer_Dealer();
    eng::Array* dealerHand = dealer->getpokerCardList_Deal();
    eng::Array* main = user->getpokerCardList_Deal();
    for (std::size_t n = 1; n <= kMostUserCards; ++n) {
        fill(table, dealer, dealerHand, std::min(n, kMostDealerCards));
        fill(table, user, main, n);
        std::vector<eng::Node*> dealerCards = settle({dealerHand}, dealer);
        std::vector<eng::Node*> userCards = settle({main}, user);
        std::string what = std::to_string(n) + " cards";
        expectReadable(dealerCards, "dealer, " + what);
        expectReadable(userCards, "user, " + what);
        expectApart(dealerCards, userCards, "seats, " + what);
    }
}

// Both hands of a split, each of every size, in both turns: the split hand aside while the
// main hand is played, then the main hand aside.
TEST(CardSlots, BothHandsOfASplitStayApartAndReadable) {
    TableScreens t;
    BJKGamePlayScene* table = t.table();
    BJKGamePlayer* user = t.user();
    BJKGamePlayer* dealer = table->getgamePlayer_Dealer();
    eng::Array* main = user->getpokerCardList_Deal();
    eng::Array* extend = user->getpokerCardList_Deal_Extend();
    fill(table, dealer, dealer->getpokerCardList_Deal(), kMostDealerCards);
    std::vector<eng::Node*> dealerCards = settle({dealer->getpokerCardList_Deal()}, dealer);
    user->setisSplit(true);
    for (std::size_t n = 1; n <= kMostUserCards / 2 + 1; ++n) {
        for (bool mainTurn : {true, false}) {
            GAME_CARD_LIST aside = mainTurn ? GAME_CARD_LIST_EXTEND : GAME_CARD_LIST_DEAL;
            fill(table, user, main, n);
            fill(table, user, extend, n);
            user->listSwitchOut(aside);
            std::string what = std::to_string(n) + (mainTurn ? " cards, main" : " cards, split");
            std::vector<eng::Node*> mainCards = settle({main}, user);
            std::vector<eng::Node*> splitCards = settle({extend}, user);
            expectReadable(mainCards, "main hand, " + what);
            expectReadable(splitCards, "split hand, " + what);
            expectApart(mainCards, splitCards, "hands, " + what);
            expectApart(dealerCards, mainCards, "dealer and main hand, " + what);
            expectApart(dealerCards, splitCards, "dealer and split hand, " + what);
            user->listSwitchIn(aside);
        }
    }
}

// A split played to five cards in each hand against a dealer's five, by touches on the real
// pictures: the screenshot shows every card readable; the sprites agree with the walk above.
TEST(CardSlotsScreens, SplitHandsOfFiveAgainstTheDealersFive) {
    TableScreens t;
    BJKGamePlayer* user = t.user();
    BJKGamePlayer* dealer = t.table()->getgamePlayer_Dealer();
    // 8 8 against 2 and a hole 2; the main hand draws 2 2 2 2, the split hand 3 2 3 2, the
    // dealer 3 3 10.
    t.stackShoe({8, 8, 2, 2, 2, 2, 2, 2, 3, 2, 3, 2, 3, 3, 10});
    ASSERT_TRUE(t.betAndDeal(25));
    auto steadyAnd = [&](const std::function<bool()>& enabled) {
        return t.runUntil([&] { return enabled() && user->isSteady() && dealer->isSteady(); });
    };
    ASSERT_TRUE(steadyAnd([&] { return user->getisSplitEnable(); }));
    t.tap(user->getsplit_Position());
    const eng::Point hitPoint(100, 300);
    for (eng::Array* hand : {user->getpokerCardList_Deal(), user->getpokerCardList_Deal_Extend()}) {
        while (hand->count() < 5) {
            ASSERT_TRUE(steadyAnd(
                [&] { return user->getisHitEnable() && user->currentCardListArray() == hand; }));
            t.tap(hitPoint);
        }
        ASSERT_TRUE(t.stand());
    }
    eng::Array* dealerHand = dealer->getpokerCardList_Deal();
    ASSERT_TRUE(t.runUntil([&] { return dealerHand->count() == 5 && dealer->isSteady(); }));
    // The dealer's total follows a landing card a frame later (the seat's clues update before
    // its cards move): the picture shows the total of the five.
    eng::LabelBMFont* dealerTotal = dealer->getclue_CardNumberValue()->getclueLabelTTF();
    ASSERT_TRUE(t.runUntil([&] { return dealerTotal->getString() == "20"; }, 2));
    t.screenshot("table-split-five-against-five");
    std::vector<eng::Node*> main, split, dealt;
    for (eng::Ref* r : *user->getpokerCardList_Deal())
        main.push_back(static_cast<BJKPokerCard*>(r)->getcardSprite());
    for (eng::Ref* r : *user->getpokerCardList_Deal_Extend())
        split.push_back(static_cast<BJKPokerCard*>(r)->getcardSprite());
    for (eng::Ref* r : *dealerHand) dealt.push_back(static_cast<BJKPokerCard*>(r)->getcardSprite());
    ASSERT_EQ(main.size(), 5u);
    ASSERT_EQ(split.size(), 5u);
    expectReadable(main, "main hand");
    expectReadable(split, "split hand");
    expectReadable(dealt, "dealer");
    expectApart(main, split, "hands");
    expectApart(dealt, main, "dealer and main hand");
    expectApart(dealt, split, "dealer and split hand");
}

}  // namespace
