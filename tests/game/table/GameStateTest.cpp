// The hand in progress: the card, chip, seat and state records, the restore point's writes,
// and the table rebuilt from a stored state (or started fresh when it cannot be).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameState.h"
#include "OrderedRecordStore.h"
#include "TableHarness.h"
#include "TextUtils.h"
#include "engine/Log.h"

namespace {

class GameStateTest : public ::testing::Test {
protected:
    // Cues, seats and tables reach the configuration through the application.
    GameApplication app_{GamePlatform{}};
    OrderedRecordStore store_;

    void SetUp() override {
        GameStatistics::setRecordStore(&store_);
        previousSink_ = eng::setLogSink([this](const std::string& l) { logs_.push_back(l); });
    }
    void TearDown() override {
        eng::setLogSink(previousSink_);
        GameStatistics::setRecordStore(nullptr);
        tableServices::config()->setCurPlayMode(GAME_MODE_NORMAL);
        eng::AutoreleasePool::shared().drain();
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : logs_) {
            if (l == line) return true;
        }
        return false;
    }
    // Value, suit and face of each card of a list.
    static std::vector<std::string> cards(eng::Array* list) {
        std::vector<std::string> out;
        for (eng::Ref* r : *list) {
            auto* c = static_cast<BJKPokerCard*>(r);
            out.push_back(std::to_string(c->getcardValue()) + "/" +
                          std::to_string(static_cast<int>(c->getcardSuit())) +
                          (c->getisShow() ? "up" : "down"));
        }
        return out;
    }
    static std::vector<int> chips(eng::Array* list) {
        std::vector<int> out;
        for (eng::Ref* r : *list) out.push_back(static_cast<BJKChip*>(r)->getchipValue());
        return out;
    }
    static std::size_t cardsOnTable(TableHarness& h) {
        return h.table()->getpokerCardList_NotDeal()->count() +
               h.table()->getpokerCardList_Recycle()->count() +
               h.dealer()->getpokerCardList_Deal()->count() +
               h.user()->getpokerCardList_Deal()->count() +
               h.user()->getpokerCardList_Deal_Extend()->count();
    }
    static std::string decoded(const std::string& text) {
        return Config::base64ParseData(text)->getString();
    }

    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
};

TEST_F(GameStateTest, CardAndChipRecords) {
    TableHarness harness;  // resources for the pictures
    BJKPokerCard* card = BJKPokerCard::create("", eng::Point(100, 80.5f));
    card->setcardValue(12);
    card->setcardSuit(SUIT_CLUB);
    card->setisRemove(true);
    card->setrotation_Speed(1.5f);
    card->setrotation_Now(-45.25f);
    card->setrotation_Target(0.5f);
    card->setposition_Target(eng::Point(400, 240));
    const std::string cardText = "12_0_1_2_1.5_-45.25_0.5_100,80.5_400,240";
    EXPECT_EQ(card->saveData()->getString(), cardText);
    BJKPokerCard* read = BJKPokerCard::loadData(cardText);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->saveData()->getString(), cardText);
    EXPECT_FLOAT_EQ(read->getcardShowScaleX(), -1.0f);  // face down

    struct Bad {
        const char* text;
        bool readable;
        const char* log;
    } bad[] = {{"12_7_0_2_0_0_0_1,1_1,1", true, "poker Card is Show error!"},
               {"12_0_0_9_0_0_0_1,1_1,1", true, "poker card suit error!!"},
               {"12_0_0_0_0_0_1,1_1,1", false, nullptr},
               {"", false, nullptr}};
    for (const Bad& b : bad) {
        logs_.clear();
        EXPECT_EQ(BJKPokerCard::loadData(b.text) != nullptr, b.readable) << b.text;
        if (b.log) {
            EXPECT_TRUE(logged(b.log)) << b.text;
        }
    }
    card->setcardSuit(static_cast<Suit>(9));
    EXPECT_EQ(splitPieces(card->saveData()->getString(), '_').size(), 8u);
    EXPECT_EQ(BJKPokerCard::loadData(card->saveData()->getString()), nullptr);

    BJKChip* chip = harness.user()->createChip(25, eng::Point(100, 80));
    chip->setchipVessel(2);
    chip->setrotation_Now(0);
    chip->setposition_Target(eng::Point(100, 80));
    const std::string chipText = "2_0_25_2_0_100,80_100,80";
    EXPECT_EQ(chip->saveData()->getString(), chipText);
    BJKChip* readChip = BJKChip::loadData(chipText);
    ASSERT_NE(readChip, nullptr);
    EXPECT_EQ(readChip->saveData()->getString(), chipText);
    chip->setchipType(static_cast<CHIP_TYPE>(7));
    EXPECT_EQ(chip->saveData()->getString(), "6_0_25_2_0_100,80_100,80");
    for (const char* text :
         {"6_0_25_2_0_100,80_100,80", "2_3_25_2_0_100,80_100,80", "2_0_25_2_0_100,80"}) {
        EXPECT_EQ(BJKChip::loadData(text), nullptr) << text;
    }
}

TEST_F(GameStateTest, SeatRecordsAtRestAndTheirFieldCounts) {
    TableHarness harness;
    const std::string user = harness.user()->saveData()->getString();
    const std::string dealer = harness.dealer()->saveData()->getString();
    std::vector<std::string> userFields = splitPieces(user, ';');
    ASSERT_EQ(userFields.size(), 58u);
    EXPECT_EQ(splitPieces(dealer, ';').size(), 23u);
    for (std::size_t hand : {55u, 56u}) EXPECT_EQ(userFields[hand], "0");  // no cards
    EXPECT_EQ(userFields[51], "0");                                        // no bet
    EXPECT_NE(userFields[49], "0");                                        // the stack

    auto join = [](const std::vector<std::string>& fields) {
        std::string text;
        for (const std::string& f : fields) text += f + ";";
        return text;
    };
    std::vector<std::string> older = userFields;
    older.pop_back();  // the last bet
    older.erase(older.begin() + 14, older.begin() + 16);
    BJKGamePlayer* read = BJKGamePlayer::loadData(join(older), harness.table());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(tableServices::applicationStatistics()->getDataIsOldVersion());
    EXPECT_EQ(read->getchips_UserCashList_Stack()->count(),
              harness.user()->getchips_UserCashList_Stack()->count());
    EXPECT_EQ(read->getchips_UserCashList()->count(), read->getchips_UserCashList_Stack()->count());
    ASSERT_NE(BJKGamePlayer::loadData(user, harness.table()), nullptr);
    EXPECT_FALSE(tableServices::applicationStatistics()->getDataIsOldVersion());

    // The form before the last bet was kept: read, with no last bet.
    std::vector<std::string> withoutLastBet = userFields;
    withoutLastBet.back() = "25";
    ASSERT_EQ(BJKGamePlayer::loadData(join(withoutLastBet), harness.table())->getlastBet(), 25);
    withoutLastBet.pop_back();
    read = BJKGamePlayer::loadData(join(withoutLastBet), harness.table());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getlastBet(), 0);
    EXPECT_EQ(read->getchips_UserCashList_Stack()->count(),
              harness.user()->getchips_UserCashList_Stack()->count());
    EXPECT_FALSE(tableServices::applicationStatistics()->getDataIsOldVersion());

    std::vector<std::string> fiftySix = withoutLastBet;
    fiftySix.pop_back();
    EXPECT_EQ(BJKGamePlayer::loadData(join(fiftySix), harness.table()), nullptr);
    EXPECT_EQ(BJKGamePlayer::loadData(dealer + "0;", harness.table()), nullptr);
    BJKGamePlayer* unknown = BJKGamePlayer::loadData("9;1;", harness.table());
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getgamePlayerType(), GAME_PLAYER_NONE);
    EXPECT_TRUE(logged("gamePlayer load Data error!!"));

    // A bad flag keeps its default and names the field; isScheduled never carries over.
    userFields[40] = "7";
    userFields[15] = "1";
    read = BJKGamePlayer::loadData(join(userFields), harness.table());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(logged("setisBust_Extend in user is error!!"));
    EXPECT_FALSE(read->getisScheduled());
}

TEST_F(GameStateTest, StateTextPieces) {
    TableHarness harness;
    BJKGamePlayScene* table = harness.table();
    GameResultHistory* won = GameResultHistory::create();
    won->setResult(GameResult_Win);
    won->setResultAccount(25);
    for (int i = 0; i < 3; ++i) table->getresult_History()->addObject(won);
    std::vector<std::string> pieces =
        splitPieces(decoded(table->saveGameState()->getString()), '@');
    ASSERT_EQ(pieces.size(), 10u);
    std::string entry = won->toString()->getString();
    EXPECT_EQ(pieces[8], entry + "$" + entry + "$" + entry + "$");
    EXPECT_EQ(pieces[9], "0");  // no this-hand entry
    EXPECT_EQ(splitPieces(pieces[6], '$').size(), 312u);
    EXPECT_EQ(pieces[7], "0");

    EXPECT_EQ(GameState::loadData(Config::base64SaveData("1@0@1@")->getString(), table), nullptr);
    GameState* read = GameState::loadData(table->saveGameState()->getString(), table);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getresult_History()->count(), 3u);
    EXPECT_EQ(read->getresult_HistoryThisHand(), nullptr);
    EXPECT_EQ(read->getpokerCardList_NotDeal()->count(), 312u);

    table->setresult_HistoryThisHand(won);
    read = GameState::loadData(table->saveGameState()->getString(), table);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->getresult_HistoryThisHand(), nullptr);
    EXPECT_EQ(read->getresult_HistoryThisHand()->getResultAccount(), 25);
}

TEST_F(GameStateTest, RestorePointWritesItsKeysInNormalPlayOnly) {
    {
        TableHarness training(GAME_MODE_TRAINING);
        store_.written.clear();  // closing the first-play help stores its marker
        training.table()->saveRestorePoint();
        EXPECT_TRUE(store_.written.empty());
    }
    TableHarness harness;
    store_.written.clear();  // the table at rest has already taken one
    harness.table()->saveRestorePoint();
    EXPECT_EQ(store_.written,
              (std::vector<std::string>{"Game_States", "Game_Statistics", "Game_SplitTimes",
                                        "Game_Result", "Game_Settings", "BetChips"}));
    EXPECT_EQ(store_.text("BetChips"), "0");
    EXPECT_EQ(store_.text("Game_Settings"), "On");
}

TEST_F(GameStateTest, TableMidHandRestoresExactly) {
    std::string saved;
    std::vector<std::string> user, dealer, shoe;
    std::vector<int> stack, bet;
    int cash = 0;
    {
        TableHarness harness;
        BJKGamePlayScene* table = harness.table();
        BJKGamePlayer* seat = harness.user();
        // A bet of two chips, two cards each side, the dealer's second face down.
        for (int i = 0; i < 2; ++i) {
            auto* chip = static_cast<BJKChip*>(seat->getchips_UserCashList_Stack()->lastObject());
            chip->retain();
            seat->getchips_UserCashList_Stack()->removeObject(chip);
            seat->getchips_UserCashList()->removeObject(chip);
            chip->setchipType(CHIP_TYPE_BET);
            seat->getchips_UserCashDownList()->addObject(chip);
            chip->release();
        }
        table->dealCardTo(seat, seat->getpokerCardList_Deal(), true);
        table->dealCardTo(harness.dealer(), harness.dealer()->getpokerCardList_Deal(), true);
        table->dealCardTo(seat, seat->getpokerCardList_Deal(), true);
        table->dealCardTo(harness.dealer(), harness.dealer()->getpokerCardList_Deal(), false);
        seat->setisDealDone(true);
        seat->setisHitOn19(true);
        table->setisNewHand(true);
        table->setdealerGetCardDelay(17);
        for (int i = 0; i < 30; ++i) harness.frame();
        seat->chip_User_AccountRefresh();
        user = cards(seat->getpokerCardList_Deal());
        dealer = cards(harness.dealer()->getpokerCardList_Deal());
        shoe = cards(table->getpokerCardList_NotDeal());
        stack = chips(seat->getchips_UserCashList_Stack());
        bet = chips(seat->getchips_UserCashDownList());
        cash = seat->getcashAcount();
        saved = table->saveGameState()->getString();
    }
    store_.saveRecord("Game_States", saved);
    TableHarness restored;
    BJKGamePlayer* seat = restored.user();
    EXPECT_EQ(cardsOnTable(restored), 312u);
    EXPECT_EQ(cards(seat->getpokerCardList_Deal()), user);
    EXPECT_EQ(cards(restored.dealer()->getpokerCardList_Deal()), dealer);
    EXPECT_EQ(dealer.back().substr(dealer.back().size() - 4), "down");  // the hole card
    EXPECT_EQ(cards(restored.table()->getpokerCardList_NotDeal()), shoe);
    EXPECT_EQ(chips(seat->getchips_UserCashDownList()), bet);
    std::vector<int> restoredStack = chips(seat->getchips_UserCashList_Stack());
    EXPECT_EQ(restoredStack.size(), stack.size());
    EXPECT_EQ(seat->getcashAcount(), cash);
    EXPECT_TRUE(seat->getisDealDone());
    EXPECT_TRUE(seat->getisHitOn19());
    EXPECT_TRUE(restored.table()->getisNewHand());
    EXPECT_EQ(restored.table()->getdealerGetCardDelay(), 17);
    // The restored table saves the same hand again.
    std::vector<std::string> again =
        splitPieces(decoded(restored.table()->saveGameState()->getString()), '@');
    std::vector<std::string> before = splitPieces(decoded(saved), '@');
    EXPECT_EQ(again[6], before[6]);
    EXPECT_EQ(again[4], before[4]);
}

TEST_F(GameStateTest, UnreadableStoredStateStartsTheTableFresh) {
    std::string good;
    std::size_t freshStack = 0;
    {
        TableHarness fresh;
        good = fresh.table()->saveGameState()->getString();
        freshStack = fresh.user()->getchips_UserCashList_Stack()->count();
    }
    std::vector<std::string> pieces = splitPieces(decoded(good), '@');
    auto encode = [](std::vector<std::string> p) {
        std::string text;
        for (const std::string& piece : p) text += piece + "@";
        return Config::base64SaveData(text)->getString();
    };
    std::vector<std::string> shortSeat = pieces, missingCard = pieces, swapped = pieces;
    shortSeat[3] = shortSeat[3].substr(0, shortSeat[3].size() - 2);  // one field fewer
    missingCard[6] = missingCard[6].substr(missingCard[6].find('$') + 1);
    std::swap(swapped[3], swapped[4]);
    std::vector<std::string> nine(pieces.begin(), pieces.end() - 1);
    for (const std::string& text : {std::string("%%%not base64"), encode(nine), encode(shortSeat),
                                    encode(missingCard), encode(swapped)}) {
        store_.saveRecord("Game_States", text);
        TableHarness harness;
        EXPECT_EQ(harness.table()->getpokerCardList_NotDeal()->count(), 312u);
        EXPECT_EQ(harness.user()->getchips_UserCashList_Stack()->count(), freshStack);
        EXPECT_TRUE(harness.user()->getpokerCardList_Deal()->count() == 0);
    }
}

TEST_F(GameStateTest, OlderUserRecordRestoresWithInsuranceChecked) {
    std::string good;
    {
        TableHarness fresh;
        fresh.user()->setUserCheckedInsurance(false);
        good = fresh.table()->saveGameState()->getString();
    }
    std::vector<std::string> pieces = splitPieces(decoded(good), '@');
    std::vector<std::string> user = splitPieces(pieces[3], ';');
    ASSERT_EQ(user.size(), 58u);
    user.pop_back();  // the last bet
    user.erase(user.begin() + 14, user.begin() + 16);
    std::string text;
    pieces[3].clear();
    for (const std::string& field : user) pieces[3] += field + ";";
    for (const std::string& piece : pieces) text += piece + "@";
    store_.saveRecord("Game_States", Config::base64SaveData(text)->getString());

    TableHarness restored;
    EXPECT_TRUE(tableServices::applicationStatistics()->getDataIsOldVersion());
    EXPECT_TRUE(restored.user()->getUserCheckedInsurance());
    EXPECT_FALSE(restored.user()->getisScheduled());
    tableServices::applicationStatistics()->setDataIsOldVersion(false);
}

TEST_F(GameStateTest, FirstRunMarkerIsItsOwnRecord) {
    GameState* state = GameState::create();
    EXPECT_EQ(state->getFirstRun(), "");
    state->setFirstRun("notFirst");
    EXPECT_EQ(store_.text("fistTimeRun"), "notFirst");
    EXPECT_EQ(GameState::create()->getFirstRun(), "notFirst");
}

}  // namespace
