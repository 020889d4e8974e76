#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameResult.h"
#include "GameStatistics.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace desktop {

namespace {

// Game time without a finished hand after which the bot gives up on a table that no longer
// moves: ten minutes, far beyond any overlay or offer.
const int kStallFrames = 60 * 60 * 10;
// Where the bot taps to close the result overlay, which takes every touch.
const eng::Point kOverlayTap(400, 240);

// A null list counts as empty, so the loops that start from this count never touch a list that is
// not there.
std::size_t countOf(const eng::Array* list) {
    return list ? list->count() : 0;
}

// Ranks outside 1 to 13 and suits outside 0 to 3 print as "?" instead of indexing past the tables.
// Value 10 with suit 2 gives "10C"; value 0 with suit 3 gives "?D".
std::string cardText(const BJKPokerCard* card) {
    static const char* const kRanks[] = {"?", "A", "2", "3",  "4", "5", "6",
                                         "7", "8", "9", "10", "J", "Q", "K"};
    static const char kSuits[] = {'H', 'S', 'C', 'D'};
    int rank = card->getcardValue();
    int suit = card->getcardSuit();
    std::string text = kRanks[rank >= 1 && rank <= 13 ? rank : 0];
    text += suit >= 0 && suit <= 3 ? kSuits[suit] : '?';
    return text;
}

// The cards are copied as text, so the log of a hand does not depend on the card objects staying
// in the list.
std::vector<std::string> cardsOf(eng::Array* hand) {
    std::vector<std::string> cards;
    if (hand) {
        for (eng::Ref* r : *hand) cards.push_back(cardText(static_cast<BJKPokerCard*>(r)));
    }
    return cards;
}

// The dash keeps the field filled in the log line when there was no such hand. Two cards come out
// as "AH 10C", with no space at either end.
std::string joined(const std::vector<std::string>& cards) {
    if (cards.empty()) return "-";
    std::string text;
    for (const std::string& c : cards) text += (text.empty() ? "" : " ") + c;
    return text;
}

// std::to_string writes the minus itself, so only gains need a sign added: 50 gives "+50", -50
// gives "-50" and 0 gives "0".
std::string signedAmount(long long amount) {
    return (amount > 0 ? "+" : "") + std::to_string(amount);
}

// The comparison is exact: a chip is at rest once its position equals its target, not when it is
// merely near.
bool isMoving(const BJKChip* chip) {
    return chip->getposition_Now() != chip->getposition_Target();
}

// The cash chip a touch at `point` would reach: the chips are offered the touch from the
// top of the stack down and the first one under the point that is at rest takes it.
BJKChip* cashChipTaking(BJKGamePlayer* user, const eng::Point& point) {
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = countOf(stack); i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (!isMoving(chip) && chip->isPointOnChip(point)) return chip;
    }
    return nullptr;
}

// A point on a chip of `value` that no other chip covers, if there is one.
std::optional<eng::Point> pointOnChipOf(BJKGamePlayer* user, int value) {
    static const eng::Point kOffsets[] = {{0, 0},    {12, 0},   {-12, 0},  {0, 12},  {0, -12},
                                          {24, 0},   {-24, 0},  {0, 24},   {0, -24}, {20, 20},
                                          {-20, 20}, {20, -20}, {-20, -20}};
    eng::Array* stack = user->getchips_UserCashList_Stack();
    for (std::size_t i = countOf(stack); i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (chip->getchipValue() != value || isMoving(chip)) continue;
        for (const eng::Point& offset : kOffsets) {
            eng::Point at = chip->getposition_Now() + offset;
            BJKChip* taker = cashChipTaking(user, at);
            if (taker && taker->getchipValue() == value) return at;
        }
    }
    return std::nullopt;
}

// The strategy word for the hand played by its total, as when a pair may not be split: the
// same card values with a blank one added make the lookup read the rows of totals.
std::string wordByTotal(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    eng::Array* dealerHand = table->getgamePlayer_Dealer()->getpokerCardList_Deal();
    // Without a dealer card there is nothing to look up; decide() takes the empty word as no
    // action and the next step tries again.
    if (countOf(dealerHand) == 0) return "";
    int upCard = static_cast<BJKPokerCard*>(dealerHand->objectAtIndex(0))->getcardValue();
    eng::Array* values = eng::Array::create();
    values->addObject(eng::String::create("0"));
    for (eng::Ref* r : *user->currentCardListArray()) {
        int value = static_cast<BJKPokerCard*>(r)->getcardValue();
        // Jack, queen and king count as ten, like the up card below. A pair of eights becomes "0",
        // "8", "8", which no longer reads as a pair.
        values->addObject(eng::String::createWithFormat("%d", value > 10 ? 10 : value));
    }
    GameApplication::sortByAscend(values);
    return tableServices::config()
        ->getHintWord(upCard > 10 ? 10 : upCard, values, user->getisDoubleEnable())
        ->getString();
}

}  // namespace

eng::Scene* openTableInNormalPlay() {
    tableServices::config()->setCurPlayMode(GAME_MODE_NORMAL);
    eng::Scene* scene = BJKGamePlayScene::scene();
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    return scene;
}

// Without a bet the bot plays the table's minimum. The stream is kept by reference and written to
// by the destructor as well, so it must outlive the bot.
AutoPlayer::AutoPlayer(int hands, std::optional<int> bet, std::ostream& out)
    : hands_(hands), bet_(bet), out_(out) {}

AutoPlayer::AutoPlayer(int hands, std::optional<int> bet) : AutoPlayer(hands, bet, std::cout) {}

BJKGamePlayScene* runningTable() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* table = dynamic_cast<BJKGamePlayScene*>(child)) return table;
    }
    return nullptr;
}

int AutoPlayer::targetBet(BJKGamePlayScene* table) const {
    if (bet_) return *bet_;
    int desk = table->getgameStatistics()->getCurSelectedDesk();
    if (!table->isNormalPlay() || desk < 2 || desk > 7) return 1;
    return tableServices::config()->getMinBet(desk);
}

void AutoPlayer::tap(const eng::Point& at) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
}

bool AutoPlayer::stop(const std::string& reason, bool tapBack) {
    stopReason_ = reason;
    BJKGamePlayScene* table = runningTable();
    GameStatistics* statistics = table ? table->getgameStatistics() : nullptr;
    out_ << "autoplay: " << handsPlayed_ << " hands, won " << wins_ << ", lost " << losses_
         << ", pushed " << pushes_ << ", blackjacks " << blackJacks_ << ", net "
         << signedAmount(net_);
    if (statistics) out_ << ", cash " << statistics->getCash();
    out_ << ", stopped: " << reason << "\n";
    // Leaving by the back button takes the table's restore point.
    if (tapBack) tap(tableServices::itemPosition("gameplay_btn_back"));
    return false;
}

bool AutoPlayer::step() {
    if (!stopReason_.empty()) return false;
    BJKGamePlayScene* table = runningTable();
    if (!table) {
        if (opened_) return stop("the table closed", false);
        openTableInNormalPlay();
        opened_ = true;
        return true;
    }
    opened_ = true;
    if (table->getisTableHalted()) return stop("the table halted", false);
    if (++framesSinceHand_ > kStallFrames) return stop("the table stopped moving", true);

    if (table->getisNewHand() && !inHand_) {
        inHand_ = true;
        hand_ = HandLog();
    }
    if (inHand_) {
        noteCards(table);
        if (!table->getisNewHand()) finishHand(table);
    }
    // The result overlay and the first-play help both close on a touch.
    if (table->getisResultLayerShown() || table->getisHelpShown()) {
        tap(kOverlayTap);
        return true;
    }
    if (table->getisNewHand()) {
        decide(table);
        return true;
    }
    if (handsPlayed_ >= hands_) {
        // Leave once the table has come to rest after the last hand.
        if (table->getisIntialNewHand() && table->getisCanAllIn()) return stop("done", true);
        return true;
    }
    return placeBet(table);
}

bool AutoPlayer::placeBet(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    bool open = table->getisIntialNewHand() && !table->getisNewHand() && table->getisCanAllIn();
    bool overlay =
        table->getisShowLayer() || table->getisAchievementLayerPop() || table->getisUnLockShow();
    if (!open || overlay || !user->isSteady()) return true;

    int target = targetBet(table);
    int bet = user->chips_GetUserCash(user->getchips_UserCashDownList());
    if (bet >= target) {
        if (user->getisShowMinBetsClueShow()) return stop("the bet is below the minimum", true);
        if (user->getisDealEnable()) tap(user->getdeal_Position());
        return true;
    }
    int remainder = target - bet;
    if (user->chips_GetUserCash(user->getchips_UserCashList()) < remainder) {
        return stop("not enough chips for the bet", true);
    }
    // The largest chip that still fits, where the bot can reach it. Once six or more kinds of
    // chip are held the smallest wait in one pile, of which only the top one can be reached;
    // if nothing that fits is in reach, the smallest chip in reach makes up the rest and the
    // bet comes out above its amount.
    eng::Array* types = user->getchipsValueType_List();
    std::optional<eng::Point> above;
    for (std::size_t i = countOf(types); i-- > 0;) {
        int value = static_cast<eng::String*>(types->objectAtIndex(i))->intValue();
        std::optional<eng::Point> at = pointOnChipOf(user, value);
        if (!at) continue;
        if (value <= remainder) {
            tap(*at);
            return true;
        }
        above = at;
    }
    if (above) {
        tap(*above);
        return true;
    }
    return stop("no chip fits the bet", true);
}

eng::Point AutoPlayer::hitPoint(BJKGamePlayScene* table) const {
    BJKGamePlayer* user = table->getgamePlayer_User();
    Config* config = tableServices::config();
    static const eng::Point kCandidates[] = {{60, 300}, {300, 60},  {150, 250}, {30, 420},
                                             {420, 30}, {770, 450}, {620, 420}, {250, 250}};
    const eng::Point buttons[] = {user->getdouble_Position(), user->getsplit_Position(),
                                  user->getinsurance_Position(), user->getdeal_Position()};
    for (const eng::Point& at : kCandidates) {
        bool inArea = config->isPointInRound(eng::Point(0, 0), 900, at) ||
                      config->isPointInRound(eng::Point(800, 480), 600, at);
        if (!inArea) continue;
        bool clear = true;
        for (const eng::Point& button : buttons) clear = clear && at.distance(button) > 150;
        for (eng::Ref* r : *user->currentCardListArray()) {
            auto* card = static_cast<BJKPokerCard*>(r);
            const eng::Size& size = card->getcardSprite()->getContentSize();
            float reach = 0.5f * std::sqrt(size.width * size.width + size.height * size.height);
            clear = clear && at.distance(card->getposition_Now()) > reach + 10;
        }
        if (clear) return at;
    }
    return kCandidates[0];
}

bool AutoPlayer::decide(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    BJKGamePlayer* dealer = table->getgamePlayer_Dealer();
    // Insurance is never taken: while it is on offer the bot waits for it to run out.
    if (user->getisInsuranceEnable() || !user->getisStandEnable()) return false;
    if (table->getisShowLayer() || table->getisAchievementLayerPop() || table->getisUnLockShow()) {
        return false;
    }
    if (!user->isSteady() || !dealer->isSteady()) return false;
    // A hand gone past 21 waits for the table to settle it.
    int hardTotal = 0;
    for (eng::Ref* r : *user->currentCardListArray()) {
        hardTotal += std::min(static_cast<BJKPokerCard*>(r)->getcardValue(), 10);
    }
    if (hardTotal > 21) return false;
    std::string word = table->getHintWord()->getString();
    if (word == "Split" && !user->getisSplitEnable()) word = wordByTotal(table);
    char action;
    if (word == "Split") {
        tap(user->getsplit_Position());
        action = 'P';
    } else if (word == "Double" && user->getisDoubleEnable()) {
        tap(user->getdouble_Position());
        action = 'D';
    } else if (word == "Hit" || word == "Double") {
        tap(hitPoint(table));
        action = 'H';
    } else if (word == "Stand") {
        auto* card = static_cast<BJKPokerCard*>(user->currentCardListArray()->lastObject());
        tap(card->getposition_Now());
        action = 'S';
    } else {
        return false;
    }
    // The seat takes a decision at once; a tap that something in front kept is tried again.
    bool taken = user->getisSplitDone() || user->getisDoubleDone() || user->getisHitDone() ||
                 user->getisStandDone();
    if (taken) hand_.actions += action;
    return taken;
}

// Runs in each step of a hand. An empty list leaves the earlier text alone, and a hand that was
// never split keeps an empty split entry, which is logged as "-".
void AutoPlayer::noteCards(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    BJKGamePlayer* dealer = table->getgamePlayer_Dealer();
    // Each hand's cards as last seen: confirming a result sends them away.
    if (countOf(user->getpokerCardList_Deal()) > 0)
        hand_.main = cardsOf(user->getpokerCardList_Deal());
    if (countOf(user->getpokerCardList_Deal_Extend()) > 0)
        hand_.split = cardsOf(user->getpokerCardList_Deal_Extend());
    if (countOf(dealer->getpokerCardList_Deal()) > 0)
        hand_.dealer = cardsOf(dealer->getpokerCardList_Deal());
}

// Closes the log of one hand, adds it to the totals and writes its line piece by piece, with the
// split and insurance parts added when they have a result.
void AutoPlayer::finishHand(BJKGamePlayScene* table) {
    inHand_ = false;
    framesSinceHand_ = 0;
    ++handsPlayed_;
    GameResult* result = table->getgameResult();
    auto count = [this](int code, long long amount) {
        // A blackjack adds to both the wins and the blackjacks. A split hand passes through here
        // twice, so one hand played can give a win and a loss, and results can outnumber hands.
        if (code == GameResult_Win || code == GameResult_BlackJack) ++wins_;
        if (code == GameResult_BlackJack) ++blackJacks_;
        if (code == GameResult_Lose) ++losses_;
        if (code == GameResult_Push) ++pushes_;
        net_ += amount;
    };
    out_ << "hand " << handsPlayed_ << ": bet " << result->getCashDown() << " | you "
         << joined(hand_.main) << " | split " << joined(hand_.split) << " | dealer "
         << joined(hand_.dealer) << " | actions " << (hand_.actions.empty() ? "-" : hand_.actions)
         << " | result " << result->getResult() << " " << signedAmount(result->getResultAccount());
    count(result->getResult(), result->getResultAccount());
    if (result->getResult_Extend() != GameResult_None) {
        out_ << ", split " << result->getResult_Extend() << " "
             << signedAmount(result->getResultAccount_Extend());
        count(result->getResult_Extend(), result->getResultAccount_Extend());
    }
    if (result->getResult_Insurance() != GameResult_None) {
        out_ << ", insurance " << result->getResult_Insurance() << " "
             << signedAmount(result->getResultAccount_Insurance());
        // Insurance changes the net amount but is no win or loss of its own, so it goes past the
        // counting above.
        net_ += result->getResultAccount_Insurance();
    }
    // Flushed at once: a reader on a pipe sees each hand as soon as it is recorded.
    out_ << " | cash " << table->getgameStatistics()->getCash() << "\n" << std::flush;
}

}  // namespace desktop
