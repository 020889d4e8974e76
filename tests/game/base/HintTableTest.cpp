#include <gtest/gtest.h>

#include <vector>

#include "Config.h"
#include "GameApplication.h"
#include "RecordsTestSupport.h"
#include "TextUtils.h"

namespace {

class HintTableTest : public records_test::RecordsFixture {};

eng::Array* hand(const std::vector<int>& values) {
    eng::Array* cards = eng::Array::create();
    for (int v : values) cards->addObject(eng::String::createWithFormat("%d", v));
    return cards;
}

TEST_F(HintTableTest, WordsForATableOfHands) {
    eng::RefPtr<Config> config(new Config());
    config->release();
    struct Case {
        int dealer;
        std::vector<int> cards;
        bool canDouble;
        const char* word;
        bool canSplit = true;
    } cases[] = {
        {6, {5, 6}, true, "Double"},   // 11 against a 6
        {6, {2, 4, 5}, false, "Hit"},  // the same 11 in three cards: no double
        {1, {5, 6}, true, "Hit"},      // 11 against an ace
        {3, {1, 7}, true, "Double"},   // ace and 7: DS
        {3, {1, 7}, false, "Stand"},
        {9, {1, 7}, true, "Hit"},
        {2, {1, 8}, true, "Stand"},
        {1, {1, 8}, true, "Stand"},
        {5, {1, 2}, false, "Hit"},      // ace and 2: D without double
        {6, {1, 2, 4}, true, "Stand"},  // soft 17 in three cards: total row
        {1, {8, 8}, true, "Split"},
        {6, {10, 10}, true, "Stand"},  // two ten-valued cards
        {6, {5, 10}, true, "Stand"},   // 15
        {7, {9, 9}, true, "Stand"},
        {8, {9, 9}, true, "Split"},
        {5, {4, 4}, true, "Split"},
        {4, {4, 4}, true, "Hit"},
        {9, {5, 5}, true, "Double"},  // pair of 5s doubles
                                      // against a 9 ...
        {9, {4, 6}, true, "Hit"},     // ... a 10 made otherwise hits
        {9, {5, 5}, false, "Hit"},
        {2, {2, 2}, false, "Split"},
        {4, {1, 1}, true, "Split"},  // a pair of aces, row 26, against anything
        {2, {1, 1}, false, "Split"},
        {7, {1, 1}, true, "Split"},
        {1, {1, 1}, true, "Split"},
        {7, {1, 1, 1}, true, "Hit"},  // three aces: a soft 13 by the total rows
        {10, {2, 3}, true, "Hit"},    // total 5, row 0
        {3, {4, 5}, true, "Double"},  // total 9
        {2, {4, 5}, true, "Hit"},
        {4, {2, 10}, true, "Stand"},       // 12 against a 4
        {2, {2, 10}, true, "Hit"},         // ... but hits against a 2
        {10, {10, 10, 2}, true, "Stand"},  // 22: the 17-or-more row
        {6, {1, 1, 9}, true, "Stand"},     // soft 21 in three cards
        // A split not offered: the pair is played by its total, and its D codes fall back too.
        {1, {8, 8}, true, "Hit", false},     // 16 against an ace
        {6, {8, 8}, true, "Stand", false},   // 16 against a 6
        {2, {2, 2}, true, "Hit", false},     // 4
        {4, {1, 1}, true, "Hit", false},     // a pair of aces: a soft 12 hits
        {6, {9, 9}, true, "Stand", false},   // 18
        {5, {4, 4}, true, "Hit", false},     // 8
        {6, {6, 6}, true, "Stand", false},   // 12 against a 6
        {9, {5, 5}, true, "Double", false},  // not a split row: the pair of 5s still doubles
    };
    for (const Case& c : cases) {
        eng::String* word = config->getHintWord(c.dealer, hand(c.cards), c.canDouble, c.canSplit);
        std::string cards;
        for (int v : c.cards) cards += std::to_string(v) + " ";
        EXPECT_EQ(word->getString(), c.word)
            << "dealer " << c.dealer << " cards " << cards << (c.canSplit ? "" : "no split");
    }
}

TEST_F(HintTableTest, NoWordWithoutAHandOrAValidUpCard) {
    eng::RefPtr<Config> config(new Config());
    config->release();
    EXPECT_EQ(config->getHintWord(6, hand({10}), true, true)->getString(), "");
    EXPECT_EQ(config->getHintWord(6, hand({}), true, true)->getString(), "");
    EXPECT_EQ(config->getHintWord(6, nullptr, true, true)->getString(), "");
    EXPECT_EQ(config->getHintWord(0, hand({5, 6}), true, true)->getString(), "");
    EXPECT_EQ(config->getHintWord(11, hand({5, 6}), true, true)->getString(), "");
}

TEST_F(HintTableTest, CardValuesSortByNumber) {
    struct Case {
        std::vector<const char*> in, out;
    } cases[] = {
        {{"10", "9", "100"}, {"9", "10", "100"}},
        {{"1", "10"}, {"1", "10"}},
        {{"10", "1", "5", "1"}, {"1", "1", "5", "10"}},
        {{}, {}},
        {{"7"}, {"7"}},
    };
    for (const Case& c : cases) {
        eng::Array* array = eng::Array::create();
        for (const char* t : c.in) array->addObject(eng::String::create(t));
        EXPECT_EQ(sortByAscend(array), array);
        std::vector<std::string> sorted;
        for (eng::Ref* item : *array)
            sorted.push_back(static_cast<eng::String*>(item)->getString());
        EXPECT_EQ(sorted, std::vector<std::string>(c.out.begin(), c.out.end()));
    }
    // Equal values keep their order.
    eng::String* first = eng::String::create("05");
    eng::String* second = eng::String::create("5");
    eng::Array* array = eng::Array::create();
    array->addObject(eng::String::create("9"));
    array->addObject(first);
    array->addObject(second);
    sortByAscend(array);
    EXPECT_EQ(array->objectAtIndex(0), first);
    EXPECT_EQ(array->objectAtIndex(1), second);
}

}  // namespace
