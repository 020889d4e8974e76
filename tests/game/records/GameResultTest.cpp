#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameResult.h"
#include "GameResultHistory.h"
#include "RecordsTestSupport.h"

namespace {

class GameResultTest : public records_test::RecordsFixture {
protected:
    eng::String* text(const char* t) { return eng::String::create(t); }
};

TEST_F(GameResultTest, DefaultRecordIsDatedTodayAndLoadsBack) {
    GameResult* result = GameResult::create();
    std::string expected = "2015-3-7";
    for (int i = 0; i < 21; ++i) expected += ",0";
    EXPECT_EQ(result->toString()->getString(), expected);
    ASSERT_NE(result->getDate(), nullptr);
    EXPECT_EQ(result->getDate()->getString(), "2015-3-7");  // the date stays

    GameResult* loaded = GameResult::create();
    loaded->loadString(result->toString());
    clock_.set({1425816000, 0});  // a day later: the loaded date must not move
    EXPECT_EQ(loaded->toString()->getString(), expected);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(GameResultTest, EveryFieldSurvivesTheTextForm) {
    GameResult* result = GameResult::create();
    result->setDate(eng::String::create("2014-12-31"));
    result->setCashDown(100);
    result->setIsGambledAllChips(true);
    result->setCashDown_Extend(100);
    result->setCashDown_Insurance(50);
    result->setIsBlackJack(false);
    result->setIsDouble(true);
    result->setIsDouble_Extend(false);
    result->setIsSplit(true);
    result->setIsInsurance(true);
    result->setResultIndex(2);
    result->setResult(GameResult_Win);
    result->setResultAccount(200);
    result->setValue(20);
    result->setCardCount(3);
    result->setResult_ExtendIndex(1);
    result->setResult_Extend(GameResult_Lose);
    result->setResultAccount_Extend(-100);
    result->setValue_Extend(23);
    result->setCardCount_Extend(4);
    result->setResult_Insurance(GameResult_Lose);
    result->setResultAccount_Insurance(-50);
    const std::string text = "2014-12-31,100,1,100,50,0,1,0,1,1,2,1,200,20,3,1,2,-100,23,4,2,-50";
    EXPECT_EQ(result->toString()->getString(), text);

    GameResult* loaded = GameResult::create();
    loaded->loadString(eng::String::create(text));
    EXPECT_EQ(loaded->toString()->getString(), text);
    EXPECT_EQ(loaded->getResult_Extend(), GameResult_Lose);
    EXPECT_EQ(loaded->getResultAccount_Extend(), -100);
    EXPECT_TRUE(loaded->getIsSplit());
}

TEST_F(GameResultTest, WrongPieceCountsChangeNothing) {
    const char* bad[] = {
        "2015-3-7,1,0,0,0,0,0,0,0,0,1,1,10,20,2,0,0,0,0,0,0",      // 21 pieces
        "2015-3-7,1,0,0,0,0,0,0,0,0,1,1,10,20,2,0,0,0,0,0,0,0,0",  // 23 pieces
        "",
    };
    for (const char* t : bad) {
        GameResult* result = GameResult::create();
        result->setCashDown(77);
        logs_.clear();
        result->loadString(text(t));
        EXPECT_EQ(result->getCashDown(), 77) << t;
        EXPECT_EQ(result->getDate(), nullptr) << t;
        EXPECT_EQ(logs_, std::vector<std::string>{"game result loadString error!!"}) << t;
    }
}

TEST_F(GameResultTest, BadResultCodes) {
    GameResult* result = GameResult::create();
    result->setResult(GameResult_Push);
    result->setResult_Insurance(GameResult_Win);
    result->loadString(text("2015-3-7,5,0,0,0,0,0,0,0,0,1,9,10,20,2,0,4,0,0,0,-1,99999999999"));
    EXPECT_EQ(result->getResult(), GameResult_Push);  // kept
    EXPECT_EQ(result->getResult_Extend(), GameResult_BlackJack);
    EXPECT_EQ(result->getResult_Insurance(), GameResult_Win);     // kept
    EXPECT_EQ(result->getResultAccount_Insurance(), 2147483647);  // too many digits: nearest int
    EXPECT_EQ(result->getCashDown(), 5);
    EXPECT_EQ(logs_, (std::vector<std::string>{"m_Result error!!", "m_Result_Insurance error!!"}));

    // Written out, a bad code is left out, so the text has a piece too few and is refused.
    logs_.clear();
    result->setResult_Extend(static_cast<BlackJackGameResult>(7));
    eng::String* written = result->toString();
    EXPECT_EQ(logs_, std::vector<std::string>{"game m_Result_Extend toString Error!!"});
    GameResult* loaded = GameResult::create();
    loaded->loadString(written);
    EXPECT_EQ(loaded->getCashDown(), 0);
}

TEST_F(GameResultTest, HistoryEntryTextForm) {
    GameResultHistory* entry = GameResultHistory::create();
    entry->setResult(GameResult_Win);
    entry->setResultAccount(50);
    EXPECT_EQ(entry->toString()->getString(), "1,50,0,");
    entry->setPosition_Y(12.5f);
    entry->setResult(GameResult_Lose);
    entry->setResultAccount(-25);

    GameResultHistory* loaded = GameResultHistory::create();
    loaded->loadString(entry->toString());
    EXPECT_EQ(loaded->getResult(), GameResult_Lose);
    EXPECT_EQ(loaded->getResultAccount(), -25);
    EXPECT_FLOAT_EQ(loaded->getPosition_Y(), 12.5f);

    struct Case {
        const char* text;
        std::vector<std::string> logs;
        BlackJackGameResult result;
        int account;
    } cases[] = {
        {"1,50", {"GameResultHistory load string error!"}, GameResult_Lose, -25},
        {"1,50,0,0", {"GameResultHistory load string error!"}, GameResult_Lose, -25},
        {"6,40,0,", {"GameResultHistory gameResult load string error!"}, GameResult_Lose, 40},
        {"4,150,0,", {}, GameResult_BlackJack, 150},
    };
    for (const Case& c : cases) {
        logs_.clear();
        GameResultHistory* target = GameResultHistory::create();
        target->loadString(entry->toString());
        target->loadString(text(c.text));
        EXPECT_EQ(logs_, c.logs) << c.text;
        EXPECT_EQ(target->getResult(), c.result) << c.text;
        EXPECT_EQ(target->getResultAccount(), c.account) << c.text;
    }

    logs_.clear();
    entry->setResult(static_cast<BlackJackGameResult>(-1));
    EXPECT_EQ(entry->toString()->getString(), "-25,12.5,");
    EXPECT_EQ(logs_, std::vector<std::string>{"gameResultHistory gameResult error!!"});
}

}  // namespace
