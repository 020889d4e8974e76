#include <gtest/gtest.h>

#include <vector>

#include "Config.h"

namespace {

eng::Array* hand(const std::vector<int>& values) {
    eng::Array* cards = eng::Array::create();
    for (int v : values) cards->addObject(eng::String::createWithFormat("%d", v));
    return cards;
}

TEST(HintTableTest, WordsForATableOfHands) {
    eng::RefPtr<Config> config(new Config());
    config->release();
    struct Case {
        int dealer;
        std::vector<int> cards;
        bool canDouble;
        const char* word;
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
        {2, {2, 2}, false, "Split"},  // split advised even when
                                      // not allowed
        {4, {1, 1}, true, "Stand"},   // pair of aces reads as a total of 12
        {2, {1, 1}, true, "Hit"},
        {10, {2, 3}, true, "Hit"},    // total 5, row 0
        {3, {4, 5}, true, "Double"},  // total 9
        {2, {4, 5}, true, "Hit"},
        {4, {2, 10}, true, "Stand"},       // 12 against a 4
        {2, {2, 10}, true, "Hit"},         // ... but hits against a 2
        {10, {10, 10, 2}, true, "Stand"},  // 22: the 17-or-more row
        {6, {1, 1, 9}, true, "Stand"},     // soft 21 in three cards
    };
    for (const Case& c : cases) {
        eng::String* word = config->getHintWord(c.dealer, hand(c.cards), c.canDouble);
        std::string cards;
        for (int v : c.cards) cards += std::to_string(v) + " ";
        EXPECT_EQ(word->getString(), c.word) << "dealer " << c.dealer << " cards " << cards;
    }
}

TEST(HintTableTest, NoWordWithoutAHandOrAValidUpCard) {
    eng::RefPtr<Config> config(new Config());
    config->release();
    EXPECT_EQ(config->getHintWord(6, hand({10}), true)->getString(), "");
    EXPECT_EQ(config->getHintWord(6, hand({}), true)->getString(), "");
    EXPECT_EQ(config->getHintWord(6, nullptr, true)->getString(), "");
    EXPECT_EQ(config->getHintWord(0, hand({5, 6}), true)->getString(), "");
    EXPECT_EQ(config->getHintWord(11, hand({5, 6}), true)->getString(), "");
}

}  // namespace
