#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "BJKBrokeLayer.h"
#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameResult.h"
#include "GameStatistics.h"
#include "QuitLayer.h"
#include "SceneFlow.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace desktop {

namespace {

// Game time without a finished hand after which the bot gives up on a table that no longer
// moves: ten minutes, far beyond any overlay or offer.
const int kStallFrames = 60 * 60 * 10;
// Frames the way out may take before the bot gives up on it.
const int kLeaveFrames = 60 * 30;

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

std::vector<std::string> cardsOf(eng::Array* hand) {
    std::vector<std::string> cards;
    if (hand) {
        for (eng::Ref* r : *hand) cards.push_back(cardText(static_cast<BJKPokerCard*>(r)));
    }
    return cards;
}

std::string joined(const std::vector<std::string>& cards) {
    if (cards.empty()) return "-";
    std::string text;
    for (const std::string& c : cards) text += (text.empty() ? "" : " ") + c;
    return text;
}

std::string signedAmount(long long amount) {
    return (amount > 0 ? "+" : "") + std::to_string(amount);
}

}  // namespace

namespace {

void pressBackKey() {
    eng::Director::getInstance()->getTouchDispatcher()->backKey();
}

}  // namespace

AutoPlayer::AutoPlayer(int hands, std::optional<int> bet, std::ostream& out)
    : hands_(hands), bet_(bet), out_(out) {}

AutoPlayer::AutoPlayer(int hands, std::optional<int> bet) : AutoPlayer(hands, bet, std::cout) {}

AutoPlayer::~AutoPlayer() {
    if (stopReason_.empty()) stop("the run ended", false);
}

int AutoPlayer::minimumBet(BJKGamePlayScene* table) const {
    const int desk = table->getgameStatistics()->getCurSelectedDesk();
    return std::max(1, tableServices::config()->getTableMinimumBet(desk));
}

int AutoPlayer::targetBet(BJKGamePlayScene* table) const {
    return bet_ ? *bet_ : minimumBet(table);
}

bool AutoPlayer::stop(const std::string& reason, bool tapBack) {
    stopReason_ = reason;
    BJKGamePlayScene* table = probes::runningTable();
    GameStatistics* statistics = table ? table->getgameStatistics() : nullptr;
    out_ << "autoplay: " << handsPlayed_ << " hands, won " << wins_ << ", lost " << losses_
         << ", pushed " << pushes_ << ", blackjacks " << blackJacks_ << ", net "
         << signedAmount(net_);
    if (statistics) out_ << ", cash " << statistics->getCash();
    out_ << ", stopped: " << reason << "\n" << std::flush;
    // Leaving by the back button takes the table's restore point; the way out goes on
    // through the map, the home menu and the quit layer.
    if (!tapBack) return false;
    leaving_ = true;
    framesAway_ = 0;
    return leave();
}

void AutoPlayer::noteFrame(const std::string& name) {
    hand_.frames += " " + name + ":" + std::to_string(frame_);
}

bool AutoPlayer::step() {
    ++frame_;
    if (leaving_) return leave();
    if (!stopReason_.empty()) return false;
    noteChipsFromOutside();
    if (auto* broke = probes::findOnScreen<BJKBrokeLayer>()) return brokeLayerStep(broke);
    BJKGamePlayScene* table = probes::runningTable();
    if (!table) {
        if (training_ && training_->handleSummary(handsPlayed_ < hands_))
            return handsPlayed_ < hands_ || stop("done", true);
        if (opened_) return stop("the table closed", false);
        return approachTable();
    }
    if (!opened_) {
        // The casinos open when the bot sits down are no news.
        for (int casino = 1; casino <= BJKMapScene::kCasinoCount; ++casino) {
            if (table->getgameStatistics()->isDeskUnlocked(casino)) openCasinos_.insert(casino);
        }
    }
    opened_ = true;
    if (table->getisTableHalted()) return stop("the table halted", false);
    if (closeUnlockAnnouncement(table)) return true;
    // A dealt hand shows its cards once its save is durable. The bot's frames may run far
    // faster than the 16.7 ms a real frame gives the writer (headless, or a test's own loop):
    // it waits for that save, so that a slow disk is never taken for a table that stopped.
    if (table->isWaitingForSave()) GameStatistics::flushRecordWrites();
    if (++framesSinceHand_ > kStallFrames) return stop("the table stopped moving", true);
    if (training_ && training_->tendPopUp()) return true;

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
        probes::tapAt(probes::kOverlayTap);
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

bool AutoPlayer::approachTable() {
    if (!eng::Director::getInstance()->getRunningScene()) {
        if (training_) {
            sceneFlow::showTable(GAME_MODE_TRAINING);
        } else {
            probes::openTableInNormalPlay();
        }
        return true;
    }
    if (++framesAway_ > kStallFrames) return stop("the table was not reached", false);
    if (auto* quit = probes::findOnScreen<QuitLayer>()) {
        probes::tapNode(quit->getcancelItem());
    } else if (auto* home = probes::findOnScreen<BJKMainScene>()) {
        probes::tapNode(training_ ? home->gettrainingItem() : home->getplayItem());
    } else if (auto* map = probes::findOnScreen<BJKMapScene>()) {
        GameApplication* app = GameApplication::getInstance();
        const int casino = casino_ ? *casino_ : app->getMapUnlockStep();
        const std::string name = app->getConfig()->getDeskName(casino);
        if (name.empty() || !app->getGameStatistics()->isDeskUnlocked(casino)) {
            return stop("casino " + std::to_string(casino) + " is not open", true);
        }
        out_ << "autoplay: casino " << casino << ", " << name << "\n";
        probes::tapNode(map->getCasinoItem(casino));
    }
    // Anything else (the splash) leads on by itself.
    return true;
}

bool AutoPlayer::leave() {
    eng::Director* director = eng::Director::getInstance();
    if (director->hasEnded()) return false;
    if (++framesAway_ > kLeaveFrames) {
        stopReason_ = "lost on the way out";
        out_ << "autoplay: " << stopReason_ << "\n";
        return false;
    }
    if (auto* quit = probes::findOnScreen<QuitLayer>()) {
        probes::tapNode(quit->getexitItem());
    } else if (BJKGamePlayScene* table = probes::runningTable()) {
        if (!closeUnlockAnnouncement(table)) probes::tapNode(table->getbackItem());
    } else if (auto* map = probes::findOnScreen<BJKMapScene>()) {
        eng::Node* panel = map->getlockLayer();
        probes::tapNode(panel && panel->isVisible() ? map->getlockLayerOKItem()
                                                    : map->getbackItem());
    } else if (probes::findOnScreen<BJKMainScene>()) {
        pressBackKey();
    }
    return !director->hasEnded();
}

bool AutoPlayer::closeUnlockAnnouncement(BJKGamePlayScene* table) {
    if (!table->getisUnLockShow()) return false;
    if (tableServices::config()->getCurrentLayer() == LAYER_UNLOCK_POP_UP) {
        GameStatistics* statistics = tableServices::applicationStatistics();
        for (int casino = 1; casino <= BJKMapScene::kCasinoCount; ++casino) {
            if (statistics->isDeskUnlocked(casino) && openCasinos_.insert(casino).second) {
                out_ << "autoplay: casino " << casino << " open, "
                     << tableServices::config()->getDeskName(casino) << "\n";
                break;
            }
        }
        pressBackKey();
    }
    return true;
}

bool AutoPlayer::placeBet(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    bool open = table->getisIntialNewHand() && !table->getisNewHand() && table->getisCanAllIn();
    bool overlay =
        table->getisShowLayer() || table->getisAchievementLayerPop() || table->getisUnLockShow();
    if (!open || overlay || !user->isSteady()) return true;

    int target = targetBet(table);
    int bet = user->chips_GetUserCash(user->getchips_UserCashDownList());
    const int available = user->chips_GetUserCash(user->getchips_UserCashList());
    // Short of its bet, the bot stakes all it has left, when the table allows that little.
    if (bet + available < target) {
        target = bet + available;
        if (target < minimumBet(table)) return stop("not enough chips for the bet", true);
    }
    if (bet >= target) {
        if (user->getisShowMinBetsClueShow()) return stop("the bet is below the minimum", true);
        if (auto at = probes::tapPointFor(table, probes::TableAction::Deal)) probes::tapAt(*at);
        return true;
    }
    int remainder = target - bet;
    // The largest chip that still fits, where the bot can reach it. Once six or more kinds of
    // chip are held the smallest wait in one pile, of which only the top one can be reached;
    // if nothing that fits is in reach, the smallest chip in reach makes up the rest and the
    // bet comes out above its amount.
    eng::Array* types = user->getchipsValueType_List();
    std::optional<eng::Point> above;
    for (std::size_t i = countOf(types); i-- > 0;) {
        int value = static_cast<eng::String*>(types->objectAtIndex(i))->intValue();
        std::optional<eng::Point> at = probes::pointOnChipOf(user, value);
        if (!at) continue;
        if (value <= remainder) {
            probes::tapAt(*at);
            return true;
        }
        above = at;
    }
    if (above) {
        probes::tapAt(*above);
        return true;
    }
    return stop("no chip fits the bet", true);
}

bool AutoPlayer::decide(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    // Insurance is never taken: while it is on offer the bot waits for it to run out.
    if (!probes::decisionOpen(table)) return false;
    // A hand gone past 21 waits for the table to settle it.
    if (BJKGamePlayer::landedHardTotal(user->currentCardListArray()) > 21) return false;
    std::string word;
    if (training_) {
        std::optional<std::string> shown = training_->hintWord(table);
        if (!shown) return false;
        word = *shown;
    } else {
        word = table->getHintWord()->getString();
    }
    // The hint's action, tapped where the table offers it; a double it does not offer is a hit.
    const bool doubles =
        word == "Double" && probes::tapPointFor(table, probes::TableAction::Double);
    probes::TableAction chosen;
    char action;
    if (word == "Split") {
        chosen = probes::TableAction::Split;
        action = 'P';
    } else if (doubles) {
        chosen = probes::TableAction::Double;
        action = 'D';
    } else if (word == "Hit" || word == "Double") {
        chosen = probes::TableAction::Hit;
        action = 'H';
    } else if (word == "Stand") {
        chosen = probes::TableAction::Stand;
        action = 'S';
    } else {
        return false;
    }
    std::optional<eng::Point> at = probes::tapPointFor(table, chosen);
    if (!at) return false;
    probes::tapAt(*at);
    // The seat takes a decision at once; a tap that something in front kept is tried again.
    bool taken = user->getisSplitDone() || user->getisDoubleDone() || user->getisHitDone() ||
                 user->getisStandDone();
    if (taken) {
        hand_.actions += action;
        noteFrame(std::string(1, action));
    }
    return taken;
}

void AutoPlayer::noteCards(BJKGamePlayScene* table) {
    BJKGamePlayer* user = table->getgamePlayer_User();
    BJKGamePlayer* dealer = table->getgamePlayer_Dealer();
    // Each hand's cards as last seen: confirming a result sends them away.
    if (countOf(user->getpokerCardList_Deal()) > 0)
        hand_.main = cardsOf(user->getpokerCardList_Deal());
    if (countOf(user->getpokerCardList_Deal_Extend()) > 0)
        hand_.split = cardsOf(user->getpokerCardList_Deal_Extend());
    const std::size_t dealerCards = countOf(dealer->getpokerCardList_Deal());
    if (dealerCards >= 2 && hand_.dealer.size() < 2 && countOf(user->getpokerCardList_Deal()) >= 2)
        noteFrame("dealt");
    if (dealerCards > 2 && dealerCards > hand_.dealer.size()) noteFrame("dealer");
    if (user->getisInsuranceEnable() && !hand_.insuranceSeen) {
        hand_.insuranceSeen = true;
        noteFrame("offer");
    }
    if (dealerCards > 0) hand_.dealer = cardsOf(dealer->getpokerCardList_Deal());
}

void AutoPlayer::finishHand(BJKGamePlayScene* table) {
    inHand_ = false;
    framesSinceHand_ = 0;
    ++handsPlayed_;
    GameResult* result = table->getgameResult();
    auto count = [this](int code, long long amount) {
        if (code == GameResult_Win || code == GameResult_BlackJack) ++wins_;
        if (code == GameResult_BlackJack) ++blackJacks_;
        if (code == GameResult_Lose) ++losses_;
        if (code == GameResult_Push) ++pushes_;
        net_ += amount;
    };
    out_ << "hand " << handsPlayed_ << ": bet " << result->getCashDown() << " | you "
         << joined(hand_.main) << " | split " << joined(hand_.split) << " | dealer "
         << joined(hand_.dealer) << " | actions " << (hand_.actions.empty() ? "-" : hand_.actions)
         << " | frames" << (hand_.frames.empty() ? " -" : hand_.frames) << " | result "
         << result->getResult() << " " << signedAmount(result->getResultAccount());
    count(result->getResult(), result->getResultAccount());
    if (result->getResult_Extend() != GameResult_None) {
        out_ << ", split " << result->getResult_Extend() << " "
             << signedAmount(result->getResultAccount_Extend());
        count(result->getResult_Extend(), result->getResultAccount_Extend());
    }
    if (result->getResult_Insurance() != GameResult_None) {
        out_ << ", insurance " << result->getResult_Insurance() << " "
             << signedAmount(result->getResultAccount_Insurance());
        net_ += result->getResultAccount_Insurance();
    }
    // Reported once its saves are durable, so that a hand on the output is a hand kept (the
    // bot waits here, not the game's frame); flushed at once: a reader on a pipe sees each
    // hand as soon as it is recorded.
    GameStatistics::flushRecordWrites();
    out_ << " | cash " << table->getgameStatistics()->getCash() << "\n" << std::flush;
}

}  // namespace desktop
