// The bot plays thousands of hands headless at all seven casinos. After every frame each of
// the 312 cards is in exactly one of the shoe, the hands and the discard pile, and the value
// of the user's chips has changed only by the amounts settled so far.
//
// 5000 hands in a normal build; sanitizer builds play 700 (it is the same code, only slower).
// The environment variable BJ_SOAK_HANDS sets another number.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "AutoPlayer.h"
#include "AutoPlayerTestSupport.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameResult.h"
#include "GameStatistics.h"
#include "TestApplication.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace {

int soakHands() {
    if (const char* text = std::getenv("BJ_SOAK_HANDS")) return std::atoi(text);
#if defined(__SANITIZE_ADDRESS__)
    return 700;
#else
    return 5000;
#endif
}

// Watches one table: its cards and the value of the user's chips.
class Ledger {
public:
    explicit Ledger(BJKGamePlayScene* table) : table_(table) {
        std::vector<const BJKPokerCard*> cards;
        cardsOnTable(cards);
        for (const BJKPokerCard* card : cards) slots_[slotOf(card)] = {card, 0};
        value_ = chipValue();
        result_ = table->getgameResult();
    }

    // Called after every frame; false (with the reason in `failure`) when the table lost,
    // doubled or made up a card or a chip.
    bool check(std::string& failure) {
        cardsOnTable(cards_);
        ++round_;
        for (const BJKPokerCard* card : cards_) {
            Slot& slot = slots_[slotOf(card)];
            if (slot.card != card || slot.round == round_) {
                failure = "a card is in two places, or is not one of the table's";
                return false;
            }
            slot.round = round_;
        }
        if (cards_.size() != 312) {
            failure = std::to_string(cards_.size()) + " cards found";
            return false;
        }
        long long value = chipValue();
        GameResult* result = table_->getgameResult();
        // A new result record starts the next hand; what the last one settled stays settled.
        if (result != result_) {
            value_ += settled_;
            settled_ = 0;
            result_ = result;
        } else {
            settled_ = settledBy(result);
        }
        if (value != value_ + settled_) {
            std::ostringstream text;
            text << "the chips are worth " << value << ", expected " << value_ << " + " << settled_;
            failure = text.str();
            return false;
        }
        return true;
    }

private:
    static long long settledBy(GameResult* result) {
        return static_cast<long long>(result->getResultAccount()) +
               result->getResultAccount_Extend() + result->getResultAccount_Insurance();
    }

    void cardsOnTable(std::vector<const BJKPokerCard*>& cards) const {
        cards.clear();
        BJKGamePlayer* user = table_->getgamePlayer_User();
        for (eng::Array* list :
             {table_->getpokerCardList_NotDeal(), table_->getpokerCardList_Recycle(),
              user->getpokerCardList_Deal(), user->getpokerCardList_Deal_Extend(),
              table_->getgamePlayer_Dealer()->getpokerCardList_Deal()}) {
            for (eng::Ref* r : *list) cards.push_back(static_cast<const BJKPokerCard*>(r));
        }
    }

    long long chipValue() const {
        BJKGamePlayer* user = table_->getgamePlayer_User();
        long long value = 0;
        for (eng::Array* list : {user->getchips_UserCashList(), user->getchips_UserCashDownList(),
                                 user->getchips_UserCashDownList_Extend(),
                                 user->getchips_UserCashDownList_Insurance()}) {
            value += user->chips_GetUserCash(list);
        }
        return value;
    }

    // The table's cards by address, in an open-addressed table so that the check of every
    // frame stays linear.
    struct Slot {
        const BJKPokerCard* card = nullptr;
        unsigned round = 0;
    };
    static constexpr std::size_t kSlots = 1024;

    std::size_t slotOf(const BJKPokerCard* card) const {
        std::size_t i = (reinterpret_cast<std::uintptr_t>(card) >> 4) * 0x9E3779B1u % kSlots;
        while (slots_[i].card && slots_[i].card != card) i = (i + 1) % kSlots;
        return i;
    }

    BJKGamePlayScene* table_;
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
    unsigned round_ = 0;
    std::vector<const BJKPokerCard*> cards_;
    long long value_ = 0;
    long long settled_ = 0;
    GameResult* result_ = nullptr;
};

TEST(Soak, BotPlaysAllCasinosAndNoCardOrChipGoesAstray) {
    // The application's sound front end reads the pack's resource table when it is made.
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    TestApplication app;
    eng::Director::reset();
    Config::setRandomSeed(11);
    Config* config = tableServices::config();
    const int total = soakHands();
    int played = 0;
    for (int desk = 1; desk <= 7; ++desk) {
        SCOPED_TRACE(desk);
        const int hands = total / 7 + (desk <= total % 7 ? 1 : 0);
        tableServices::applicationStatistics()->setCurSelectedDesk(
            static_cast<MAP_LEVEL_INDEX>(desk));
        std::ostringstream log;
        desktop::AutoPlayer bot(hands, std::nullopt, log);
        // The last casino's bot ended the game through the quit layer.
        eng::Director::reset();
        autoplayTest::FreshRecords::install();
        probes::openTableInNormalPlay();
        BJKGamePlayScene* table = probes::runningTable();
        ASSERT_NE(table, nullptr);
        eng::Director::getInstance()->mainLoop();
        // Enough for a thousand minimum bets.
        table->userCashBonus(table->getgamePlayer_User(), 1000 * config->getMinBet(desk));
        Ledger ledger(table);
        std::string failure;
        // The ledger follows the table until the bot has left it for the map.
        while (bot.step()) {
            eng::Director::getInstance()->mainLoop();
            if (probes::runningTable() != table) continue;
            ASSERT_TRUE(ledger.check(failure)) << failure << " after hand " << bot.handsPlayed();
        }
        EXPECT_EQ(bot.stopReason(), "done") << log.str().substr(log.str().rfind("autoplay"));
        EXPECT_EQ(bot.handsPlayed(), hands);
        played += bot.handsPlayed();
        eng::AutoreleasePool::shared().drain();
    }
    EXPECT_EQ(played, total);
    eng::Director::reset();
    eng::AutoreleasePool::shared().drain();
}

}  // namespace
