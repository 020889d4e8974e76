// The basic-strategy table: 27 rows of ten codes, one per dealer up-card (2 to 10, then ace).
#include <string>
#include <vector>

#include "Config.h"
#include "TextUtils.h"

namespace {

const char* const kHintRows[] = {
    "H,H,H,H,H,H,H,H,H,H",      // 0: total 8 or less
    "H,D,D,D,D,H,H,H,H,H",      // 1: total 9
    "D,D,D,D,D,D,D,H,H,H",      // 2: total 10
    "D,D,D,D,D,D,D,D,D,H",      // 3: total 11
    "H,H,S,S,S,H,H,H,H,H",      // 4: total 12
    "S,S,S,S,S,H,H,H,H,H",      // 5: total 13
    "S,S,S,S,S,H,H,H,H,H",      // 6: total 14
    "S,S,S,S,S,H,H,H,H,H",      // 7: total 15
    "S,S,S,S,S,H,H,H,H,H",      // 8: total 16
    "S,S,S,S,S,S,S,S,S,S",      // 9: total 17 or more
    "H,H,H,D,D,H,H,H,H,H",      // 10: ace and 2
    "H,H,H,D,D,H,H,H,H,H",      // 11: ace and 3
    "H,H,D,D,D,H,H,H,H,H",      // 12: ace and 4
    "H,H,D,D,D,H,H,H,H,H",      // 13: ace and 5
    "H,D,D,D,D,H,H,H,H,H",      // 14: ace and 6
    "S,DS,DS,DS,DS,S,S,H,H,H",  // 15: ace and 7
    "S,S,S,S,S,S,S,S,S,S",      // 16: ace and 8
    "P,P,P,P,P,P,H,H,H,H",      // 17: pair of 2s
    "P,P,P,P,P,P,H,H,H,H",      // 18: pair of 3s
    "H,H,H,P,P,H,H,H,H,H",      // 19: pair of 4s
    "D,D,D,D,D,D,D,D,H,H",      // 20: pair of 5s
    "P,P,P,P,P,H,H,H,H,H",      // 21: pair of 6s
    "P,P,P,P,P,P,H,H,H,H",      // 22: pair of 7s
    "P,P,P,P,P,P,P,P,P,P",      // 23: pair of 8s
    "P,P,P,P,P,S,P,P,S,S",      // 24: pair of 9s
    "S,S,S,S,S,S,S,S,S,S",      // 25: pair of ten-valued cards
    "P,P,P,P,P,P,P,P,P,P",      // 26: pair of aces
};

// Row of the table for a hand of card values sorted ascending (at least two).
int hintRow(const std::vector<int>& cards) {
    if (cards.size() == 2) {
        // A pair of aces is split, as basic strategy has it, not played as a soft 12.
        if (cards[0] == 1 && cards[1] == 1) return 26;
        if (cards[0] == 1 && cards[1] >= 2 && cards[1] <= 8) return 8 + cards[1];
        if (cards[0] == cards[1] && cards[0] >= 2 && cards[0] <= 10) return 15 + cards[0];
    }
    int total = 0;
    bool hasAce = false;
    for (int value : cards) {
        total += value;
        hasAce = hasAce || value == 1;
    }
    if (hasAce && total + 10 <= 21) total += 10;
    if (total <= 8) return 0;
    if (total >= 17) return 9;
    return total - 8;
}

// Row of the totals for a pair that may not be split: its two cards added, aces as 1 (a pair
// of aces is a soft 12 that always hits, as a total of 2 does).
int pairTotalRow(const std::vector<int>& cards) {
    int total = cards[0] + cards[1];
    return total <= 8 ? 0 : total >= 17 ? 9 : total - 8;
}

// The code of a row's column, or "" when there is none.
std::string hintCode(const eng::Array* table, std::size_t row, std::size_t column) {
    auto* rowText =
        row < table->count() ? dynamic_cast<eng::String*>(table->objectAtIndex(row)) : nullptr;
    if (!rowText) return "";
    std::vector<std::string> codes = splitPieces(rowText->getString(), ',');
    return column < codes.size() ? codes[column] : "";
}

}  // namespace

void Config::createHintTable() {
    for (const char* row : kHintRows) hintTable->addObject(eng::String::create(row));
}

eng::String* Config::getHintWord(int dealerCard, const eng::Array* cardValues, bool doubleEnabled,
                                 bool splitEnabled) const {
    if (dealerCard < 1 || dealerCard > 10 || !cardValues || cardValues->count() < 2 || !hintTable) {
        return eng::String::create("");
    }
    std::vector<int> cards;
    for (eng::Ref* item : *cardValues) {
        auto* value = dynamic_cast<eng::String*>(item);
        // Values come clamped to 10; a stray one is clamped the same way so every total
        // stays within the table.
        int v = value ? textIntValue(value->getString()) : 0;
        cards.push_back(v < 0 ? 0 : v > 10 ? 10 : v);
    }
    std::size_t column = dealerCard == 1 ? 9 : static_cast<std::size_t>(dealerCard - 2);
    std::string code = hintCode(hintTable, static_cast<std::size_t>(hintRow(cards)), column);
    // A split that is not offered falls back to playing the pair by its total, as a double
    // that is not offered falls back to a hit or a stand.
    if (code == "P" && !splitEnabled) {
        code = hintCode(hintTable, static_cast<std::size_t>(pairTotalRow(cards)), column);
    }
    const char* word = "";
    if (code == "H") {
        word = "Hit";
    } else if (code == "S") {
        word = "Stand";
    } else if (code == "D") {
        word = doubleEnabled ? "Double" : "Hit";
    } else if (code == "DS") {
        word = doubleEnabled ? "Double" : "Stand";
    } else if (code == "P") {
        word = "Split";
    }
    return eng::String::create(word);
}
