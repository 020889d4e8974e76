#include "ResourceManager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Image.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace {

const char* const kSuits[] = {"heart", "spade", "club", "diamond"};
const int kChipValues[] = {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000};

struct Badge {
    const char* text;
    const char* popupFrame;
};

// Indexed by badge number - 1.
const Badge kBadges[] = {
    {"Get first blackjack", "win_badge_blackjack_0_normal"},
    {"Get blackjack 50 times", "win_badge_blackjack_1_normal"},
    {"Get blackjack 500 times", "win_badge_blackjack_2_normal"},
    {"Push a hand", "win_badge_push_0_normal"},
    {"Push 50 hands", "win_badge_push_1_normal"},
    {"Won a hand", "win_badge_win1_normal"},
    {"Won 100 hands", "win_badge_win100_normal"},
    {"Won 2000 hands", "win_badge_win2000_normal"},
    {"Won 10000 hands", "win_badge_win10000_normal"},
    {"Won 5 hands in a row", "win_badge_in_a_row5_normal"},
    {"Won 10 hands in a row", "win_badge_in_a_row10_normal"},
    {"Split a hand and won both", "win_badge_split_normal"},
    {"Split a hand and got 21 in both", "win_badge_split_got_21_normal"},
    {"Double bet and won 10 times", "win_badge_double_bet_0_normal"},
    {"Double bet and won 500 times", "win_badge_double_bet_1_normal"},
    {"Won with 6 cards", "win_badge_6cards_0_normal"},
    {"Hit on 19 and won 10 times", "badge_hit19_0_normal"},
    {"Hit on 21 and won", "win_badge_hit20_0_normal"},
    {"Won 10 hands betting 100 (or higher) chips", "win_badge_won_10_hands100_normal"},
    {"Won 10 hands betting 2,000 (or higher) chips", "win_badge_won_10_hands2000_normal"},
    {"Won 10 hands betting 20,000 (or higher) chips", "win_badge_won_10_hands20000_normal"},
    {"Won 10 hands betting 200,000 (or higher) chips", "win_badge_won_10_hands200000_normal"},
    {"Gambled all you chips, and won a time", "win_badge_gamble_all_0_normal"},
    {"Gambled all you chips, and won 10 times", "win_badge_gamble_all_1_normal"},
    {"Earn over 20,000 chips", "win_badge_earn20k_normal"},
    {"Earn over 200,000 chips", "win_badge_earn200k_normal"},
    {"Earn over 2,000,000 chips", "win_badge_earn2000k_normal"},
    {"Stand on 6 or less and won", "win_badge_less6_0_normal"},
    {"Play game for 5 days straight", "win_badge_play_straight_0_normal"},
    {"Play game for 50 days straight", "win_badge_play_straight_1_normal"},
    {"Play game for 500 days straight", "win_badge_play_straight_2_normal"},
};

const Badge* badge(int index) {
    constexpr int kCount = static_cast<int>(sizeof(kBadges) / sizeof(kBadges[0]));
    return index >= 1 && index <= kCount ? &kBadges[index - 1] : nullptr;
}

eng::String* copyOrEmpty(const eng::String* name) {
    return eng::String::create(name ? name->getString() : std::string());
}

// The picture file read into a texture of its own; the decoded image goes with the call.
eng::Texture2D* textureFromFile(const eng::String* name) {
    if (!name || name->length() == 0) return nullptr;
    eng::Image image;
    if (!eng::TextureCache::loadImage(name->getString(), image)) return nullptr;
    return eng::Texture2D::createWithImage(std::move(image));
}

void replace(eng::Dictionary*& slot, eng::Dictionary* table) {
    if (table) table->retain();
    if (slot) slot->release();
    slot = table;
}

}  // namespace

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() {
    replace(names_, nullptr);
    replace(positions_, nullptr);
}

ResourceManager* ResourceManager::defaultResourceManager() {
    // Kept until the process ends; a function-local static is safe against concurrent first use.
    static ResourceManager* instance = [] {
        auto* manager = new ResourceManager();
        manager->setResourceNames(eng::plist::dictionaryFromFile("ResourcesMapping.plist"));
        manager->setItemPositions(eng::plist::dictionaryFromFile("gameitemposition.plist"));
        return manager;
    }();
    return instance;
}

void ResourceManager::setResourceNames(eng::Dictionary* names) {
    replace(names_, names);
}

void ResourceManager::setItemPositions(eng::Dictionary* positions) {
    replace(positions_, positions);
}

eng::String* ResourceManager::getImageName(const std::string& key) const {
    return names_ ? names_->stringForKey(key) : nullptr;
}

eng::String* ResourceManager::getAudiosName(const std::string& key) const {
    return getImageName(key);
}

eng::String* ResourceManager::getItemsPosArrayStr(const std::string& key) const {
    return positions_ ? positions_->stringForKey(key) : nullptr;
}

eng::Point ResourceManager::getItemPosition(const std::string& key) const {
    const eng::String* entry = getItemsPosArrayStr(key);
    if (!entry) return eng::Point();
    const std::string& text = entry->getString();
    std::size_t comma = text.find(',');
    float x = std::strtof(text.substr(0, comma).c_str(), nullptr);
    float y = 0;
    if (comma != std::string::npos) {
        std::string rest = text.substr(comma + 1);
        y = std::strtof(rest.substr(0, rest.find(',')).c_str(), nullptr);
    }
    return eng::Point(x, y);
}

std::string ResourceManager::pokerCardKey(int suit, int rank) {
    if (suit < 0 || suit > 3 || rank < 1 || rank > 13) return "";
    char key[64];
    std::snprintf(key, sizeof key, "gamepage_card_%s%02d_normal", kSuits[suit], rank);
    return key;
}

std::string ResourceManager::chipKey(int value) {
    for (int i = 0; i < 12; ++i) {
        if (kChipValues[i] != value) continue;
        char key[64];
        std::snprintf(key, sizeof key, "gamepage_chip_%02d_normal", i + 1);
        return key;
    }
    return "";
}

std::string ResourceManager::shuffleIconKey(const std::string& prefix, int n) {
    return prefix + std::to_string(n) + "_normal";
}

eng::String* ResourceManager::getPokerCardName(int suit, int rank) const {
    std::string key = pokerCardKey(suit, rank);
    return key.empty() ? nullptr : getImageName(key);
}

eng::String* ResourceManager::getPokerCardBgName() const {
    return copyOrEmpty(getImageName("gamepage_card_back_normal"));
}

eng::String* ResourceManager::getChipsName(int value) const {
    std::string key = chipKey(value);
    return copyOrEmpty(key.empty() ? nullptr : getImageName(key));
}

eng::String* ResourceManager::getClueName(const std::string& key) const {
    return copyOrEmpty(getImageName(key));
}

eng::String* ResourceManager::getShineWord(int index) {
    const Badge* b = badge(index);
    return eng::String::create(b ? b->text : "");
}

eng::String* ResourceManager::getShineIconName(int index) {
    const Badge* b = badge(index);
    return eng::String::create(b ? b->popupFrame : "");
}

eng::String* ResourceManager::getShuffleIconName(const std::string& prefix, int n) const {
    return getImageName(shuffleIconKey(prefix, n));
}

eng::Texture2D* ResourceManager::getPokerCard(int suit, int rank) const {
    return textureFromFile(getPokerCardName(suit, rank));
}

eng::Texture2D* ResourceManager::getPokerCardBg() const {
    return textureFromFile(getPokerCardBgName());
}

eng::Texture2D* ResourceManager::getChipsTexture(int value) const {
    return textureFromFile(getChipsName(value));
}

eng::Texture2D* ResourceManager::getClueTexture(const std::string& key) const {
    return textureFromFile(getClueName(key));
}
