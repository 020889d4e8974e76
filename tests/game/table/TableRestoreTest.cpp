// A table interrupted at any moment and opened again on the same records goes on as if
// nothing had happened.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameState.h"
#include "GameStatistics.h"
#include "TableHarness.h"

namespace {

std::string storedText(const std::string& key) {
    eng::String* text = GameStatistics::loadCurrentGameStatistics(key);
    return text ? text->getString() : std::string();
}

const int kBet = 10;

// One frame of a player who bets kBet, deals, stands on whatever comes and closes every
// result, deciding only from what the table shows.
void playOneFrame(TableHarness& h) {
    BJKGamePlayScene* table = h.table();
    BJKGamePlayer* user = h.user();
    if (table->getisResultLayerShown()) {
        table->existPress(nullptr);
    } else if (table->getisIntialNewHand() && !table->getisNewHand() && table->getisCanAllIn() &&
               user->isSteady()) {
        int bet = user->chips_GetUserCash(user->getchips_UserCashDownList());
        if (bet < kBet) {
            // The largest chip that still fits.
            BJKChip* best = nullptr;
            for (eng::Ref* r : *user->getchips_UserCashList_Stack()) {
                auto* chip = static_cast<BJKChip*>(r);
                if (chip->getchipValue() <= kBet - bet &&
                    (!best || chip->getchipValue() > best->getchipValue())) {
                    best = chip;
                }
            }
            if (best) {
                h.touchBegan(best->getposition_Now());
                h.touchEnded(best->getposition_Now());
            }
        } else if (user->getisDealEnable()) {
            h.touchBegan(TableHarness::kDealPoint);
            h.touchEnded(TableHarness::kDealPoint);
        }
    } else if (table->getisNewHand() && user->getisStandEnable() && user->isSteady()) {
        auto* card = static_cast<BJKPokerCard*>(user->currentCardListArray()->lastObject());
        h.touchBegan(card->getposition_Now());
        h.touchEnded(card->getposition_Now());
    }
    h.frame();
}

// The record slots in memory behind a disk that holds the saves back while `durable` is
// false; the restore points handed in are counted.
class SlowDiskStore : public MemoryRecordStore {
public:
    SlowDiskStore() { GameStatistics::setRecordStore(this); }
    ~SlowDiskStore() override { GameStatistics::setRecordStore(nullptr); }
    void saveRecord(const std::string& key, const std::string& text) override {
        if (key == "Game_States") ++restorePoints;
        MemoryRecordStore::saveRecord(key, text);
    }
    uint64_t writeMark() override { return static_cast<uint64_t>(restorePoints); }
    bool isDurable(uint64_t) override { return durable; }

    bool durable = true;
    int restorePoints = 0;
};

// A slow disk delays the deal: until the save that holds the dealt hand is durable, the
// dealt cards neither move nor show their faces, so a process ended before never deals that
// hand again at another bet. Then the hand goes on.
TEST(TableRestore, NoCardShowsItsFaceBeforeTheDealIsDurable) {
    SlowDiskStore store;
    TableHarness h;
    h.giveChips({5, 5, 10});
    h.stackShoe({10, 9, 10, 8});
    store.durable = false;
    ASSERT_TRUE(h.betAndDeal({10}));
    eng::Array* hand = h.user()->getpokerCardList_Deal();
    ASSERT_TRUE(h.runUntil([&] { return hand->count() == 2; }, 3));
    const int dealtAt = store.restorePoints;
    GameState* saved = GameState::loadData(storedText("Game_States"), h.table());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getgamePlayer_User()->getpokerCardList_Deal()->count(), 2u);
    std::vector<eng::Point> at;
    for (eng::Ref* r : *hand) at.push_back(static_cast<BJKPokerCard*>(r)->getposition_Now());
    for (int frame = 0; frame < 120; ++frame) {
        h.frame();
        for (std::size_t i = 0; i < hand->count(); ++i) {
            auto* card = static_cast<BJKPokerCard*>(hand->objectAtIndex(i));
            ASSERT_LT(card->getcardShowScaleX(), 0.0f) << "card " << i << ", frame " << frame;
            ASSERT_EQ(card->getposition_Now(), at[i]) << "card " << i << ", frame " << frame;
        }
    }
    EXPECT_EQ(store.restorePoints, dealtAt);
    EXPECT_EQ(h.dealer()->getpokerCardList_Deal()->count(), 0u);

    store.durable = true;
    EXPECT_TRUE(h.runUntil([&] {
        for (eng::Ref* r : *hand) {
            if (static_cast<BJKPokerCard*>(r)->getcardShowScaleX() < 1.0f) return false;
        }
        return h.dealer()->getpokerCardList_Deal()->count() == 2;
    }));
}

// A hand is saved when what a restore brings back of it changes, not as its chips and cards
// travel, and never in two frames running: a hand the user stands on, at 19 against the
// dealer's 18, is saved at its deal, at the stand (with the dealer's stand and the
// settlement, which follow at once), when its result is closed and once the table is cleared.
TEST(TableRestore, AStandingHandIsSavedAtItsStepsOnly) {
    SlowDiskStore store;
    TableHarness h;
    h.giveChips({1, 1, 1, 1, 1, 5, 5, 10, 10, 25, 50});
    h.stackShoe({10, 9, 10, 8});
    ASSERT_TRUE(h.waitForBetting());
    const int atRest = store.restorePoints;
    std::vector<int> saves;
    for (int frame = 0; frame < 3000 && tableServices::applicationStatistics()->getPlayTimes() == 0;
         ++frame) {
        const int before = store.restorePoints;
        playOneFrame(h);
        if (store.restorePoints != before) saves.push_back(frame);
    }
    ASSERT_TRUE(h.waitForBetting());
    std::string frames;
    for (int frame : saves) frames += " " + std::to_string(frame);
    EXPECT_EQ(store.restorePoints - atRest, 4) << "saved at frames" << frames;
    for (std::size_t i = 1; i < saves.size(); ++i) {
        EXPECT_GT(saves[i], saves[i - 1] + 1) << "saved at frames" << frames;
    }
}

// Three short hands from a stacked shoe, interrupted at every frame from the first bet to the
// end of the third hand: the table takes its restore point there (as when the application
// goes to the background) and a new table is opened on the same records, the statistics read
// back from theirs as at a new start. Each hand is counted once with its own result, and the
// chips add up.
TEST(TableRestore, AGameInterruptedAtAnyFrameCountsEachHandOnce) {
    // user, user, dealer up, dealer hole for each hand: a win, a loss, a blackjack.
    const std::vector<int> shoe = {10, 9, 10, 8, 10, 7, 10, 8, 1, 13, 9, 8};
    const BlackJackGameResult results[] = {GameResult_Win, GameResult_Lose, GameResult_BlackJack};
    const int amounts[] = {kBet, -kBet, kBet * 3 / 2};
    const int kMaxFrames = 6000;

    // The application's record, looked up afresh: a new start may bring a new one.
    auto statistics = [] { return tableServices::applicationStatistics(); };
    auto freshGame = [&] {
        eng::RefPtr<GameStatistics> blank(new GameStatistics());
        blank->release();
        // Each harness launches an application of its own, which reads the record at start.
        GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                                  blank->toString()->getString());
        auto h = std::make_unique<TableHarness>();
        h->giveChips({1, 1, 1, 1, 1, 5, 5, 10, 10, 25, 50});
        h->stackShoe(shoe);
        return h;
    };
    auto finished = [&](TableHarness& h) {
        return statistics()->getPlayTimes() == 3 && h.table()->getisIntialNewHand() &&
               !h.table()->getisNewHand() && h.table()->getisCanAllIn();
    };

    // The uninterrupted game gives the length of the run.
    int frames = 0;
    int start = 0;
    {
        auto h = freshGame();
        start = h->chipsOnTable();
        while (!finished(*h) && frames < kMaxFrames) {
            playOneFrame(*h);
            ++frames;
        }
        ASSERT_TRUE(finished(*h));
    }

    for (int cut = 0; cut < frames; ++cut) {
        SCOPED_TRACE("interrupted after frame " + std::to_string(cut));
        auto h = freshGame();
        for (int f = 0; f < cut; ++f) playOneFrame(*h);
        h->table()->saveRestorePoint();
        const std::string states = storedText("Game_States");
        h.reset();  // the harness forgets the hand in progress; put it back as a restart finds it
        GameStatistics::saveCurrentGameStatistics("Game_States", states);
        h = std::make_unique<TableHarness>();
        for (int f = 0; f < kMaxFrames && !finished(*h); ++f) playOneFrame(*h);
        ASSERT_TRUE(finished(*h));

        EXPECT_EQ(statistics()->getPlayTimes(), 3);
        eng::Array* history = h->table()->getresult_History();
        ASSERT_EQ(history->count(), 3u);
        eng::Array* last = statistics()->getGameResultList();
        ASSERT_EQ(last ? last->count() : 0, 3u);
        int net = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            auto* entry = static_cast<GameResultHistory*>(history->objectAtIndex(i));
            EXPECT_EQ(entry->getResult(), results[i]) << i;
            EXPECT_EQ(entry->getResultAccount(), amounts[i]) << i;
            auto* result = static_cast<GameResult*>(last->objectAtIndex(i));
            EXPECT_EQ(result->getResult(), results[i]) << i;
            EXPECT_EQ(result->getResultAccount(), amounts[i]) << i;
            net += amounts[i];
        }
        EXPECT_EQ(h->chipsOnTable(), start + net);
        EXPECT_EQ(statistics()->getCash(), start + net);
        if (HasFailure()) break;
    }
}

// Every field of both seats' records, set away from its default, comes back in the table
// opened on the restore point. The opening consumes three of them: the insurance timer is
// never carried over, and the stack layout and the tidy-up of the chips run and clear their
// requests.
TEST(TableRestore, EverySeatFieldSurvivesSaveAndRestore) {
    using Field = BJKGamePlayer::RecordField;
    const std::set<std::string> consumed = {"isScheduled", "isChips_UserCashList_Change",
                                            "isChips_UserCashList_NeedOptimize"};
    TableHarness h;
    BJKGamePlayScene* table = h.table();
    int next = 100;
    int chipValue = 0;
    const int chipValues[] = {5, 10, 25, 50, 100, 500};
    for (BJKGamePlayer* seat : {h.user(), h.dealer()}) {
        for (const Field& field : BJKGamePlayer::recordFields()) {
            if (!seat->hasRecordField(field)) continue;
            switch (field.kind) {
                case Field::Kind::Me:
                case Field::Kind::Bool:
                    (seat->*field.setBool)(true);
                    break;
                case Field::Kind::Int:
                    (seat->*field.setInt)(next++);
                    break;
                case Field::Kind::Nation:
                    seat->setgamePlayerNation(eng::String::create("Nation"));
                    break;
                case Field::Kind::Name:
                    seat->setgamePlayerName(eng::String::create("Name"));
                    break;
                case Field::Kind::CardList:
                    seat->setcurrentCardList(GAME_CARD_LIST_EXTEND);
                    break;
                case Field::Kind::ChipList: {
                    BJKChip* chip = seat->createChip(chipValues[chipValue++ % 6], eng::Point());
                    (seat->*field.getList)()->addObject(chip);
                    if (field.getList == &BJKGamePlayer::getchips_UserCashList_Stack) {
                        seat->getchips_UserCashList()->addObject(chip);
                    }
                    break;
                }
                case Field::Kind::Cards:
                    (seat->*field.getList)()->addObject(table->takeCardFromShoe());
                    (seat->*field.getList)()->addObject(table->takeCardFromShoe());
                    break;
                case Field::Kind::Type:
                    break;
            }
        }
    }
    // The accounts are sums of the chip lists, which the opening refreshes.
    BJKGamePlayer* user = h.user();
    user->setcashAcount(user->chips_GetUserCash(user->getchips_UserCashList()));
    user->setcashDownAcount(user->chips_GetUserCash(user->getchips_UserCashDownList()));
    user->setcashDownExtendAcount(
        user->chips_GetUserCash(user->getchips_UserCashDownList_Extend()));
    user->setcashDownInsuranceAcount(
        user->chips_GetUserCash(user->getchips_UserCashDownList_Insurance()));
    table->saveRestorePoint();

    eng::RefPtr<BJKGamePlayScene> reopened(BJKGamePlayScene::create());
    ASSERT_TRUE(reopened);
    const std::pair<BJKGamePlayer*, BJKGamePlayer*> seats[] = {
        {h.user(), reopened->getgamePlayer_User()}, {h.dealer(), reopened->getgamePlayer_Dealer()}};
    for (const auto& [saved, restored] : seats) {
        for (const Field& field : BJKGamePlayer::recordFields()) {
            if (!saved->hasRecordField(field)) continue;
            SCOPED_TRACE(std::string(field.name) + " of seat " +
                         std::to_string(saved->getgamePlayerType()));
            switch (field.kind) {
                case Field::Kind::Me:
                case Field::Kind::Bool:
                    EXPECT_EQ((restored->*field.getBool)(), !consumed.count(field.name));
                    break;
                case Field::Kind::Int:
                    EXPECT_EQ((restored->*field.getInt)(), (saved->*field.getInt)());
                    break;
                case Field::Kind::Nation:
                    EXPECT_EQ(restored->getgamePlayerNation()->getString(), "Nation");
                    break;
                case Field::Kind::Name:
                    EXPECT_EQ(restored->getgamePlayerName()->getString(), "Name");
                    break;
                case Field::Kind::CardList:
                    EXPECT_EQ(restored->getcurrentCardList(), GAME_CARD_LIST_EXTEND);
                    break;
                case Field::Kind::Type:
                    EXPECT_EQ(restored->getgamePlayerType(), saved->getgamePlayerType());
                    break;
                case Field::Kind::ChipList: {
                    // The tidy-up may change the cash chips, never their value.
                    eng::Array* before = (saved->*field.getList)();
                    eng::Array* after = (restored->*field.getList)();
                    EXPECT_EQ(restored->chips_GetUserCash(after), saved->chips_GetUserCash(before));
                    break;
                }
                case Field::Kind::Cards: {
                    eng::Array* before = (saved->*field.getList)();
                    eng::Array* after = (restored->*field.getList)();
                    ASSERT_EQ(after->count(), before->count());
                    for (std::size_t i = 0; i < before->count(); ++i) {
                        auto* a = static_cast<BJKPokerCard*>(before->objectAtIndex(i));
                        auto* b = static_cast<BJKPokerCard*>(after->objectAtIndex(i));
                        EXPECT_EQ(b->getcardValue(), a->getcardValue());
                        EXPECT_EQ(b->getcardSuit(), a->getcardSuit());
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace

namespace {

// The bet goes with the saved hand: after a hand restored midway REBET puts it back.
TEST(TableRestore, AHandRestoredMidwayOffersRebetWhenItEnds) {
    std::string states;
    {
        TableHarness h;
        h.giveChips({5, 5, 10, 25});
        h.stackShoe({10, 8, 10, 7});
        ASSERT_TRUE(h.betAndDeal({5, 10}));
        ASSERT_TRUE(h.runUntil([&] { return h.user()->getisStandEnable(); }));
        h.table()->saveRestorePoint();
        states = storedText("Game_States");
    }
    GameStatistics::saveCurrentGameStatistics("Game_States", states);
    TableHarness h;
    BJKGamePlayer* user = h.user();
    ASSERT_TRUE(h.table()->getisNewHand());
    ASSERT_TRUE(h.stand());
    ASSERT_TRUE(h.confirmResult());
    ASSERT_TRUE(h.waitForBetting());
    EXPECT_EQ(user->getlastBet(), 15);
    EXPECT_TRUE(user->isRebetOffered());
}

}  // namespace
