#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RecordsTestSupport.h"
#include "ResourceManager.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace {

class ResourceManagerTest : public records_test::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        eng::Dictionary* names = eng::Dictionary::create();
        for (const char* key :
             {"gamepage_card_heart01_normal", "gamepage_card_diamond13_normal",
              "gamepage_card_spade10_normal", "gamepage_card_back_normal",
              "gamepage_chip_01_normal", "gamepage_chip_04_normal", "gamepage_chip_12_normal",
              "shuffle_flash_card79_normal", "gameplay_clue_bust"}) {
            names->setObject(eng::String::create(std::string("file:") + key), key);
        }
        names->setObject(eng::Dictionary::create(), "not_text");
        eng::Dictionary* positions = eng::Dictionary::create();
        positions->setObject(eng::String::create("400,240"), "center");
        positions->setObject(eng::String::create(" 12.5,7"), "blank");
        positions->setObject(eng::String::create("3.5x,8y,9"), "garbage");
        positions->setObject(eng::String::create("17"), "one_field");
        positions->setObject(eng::Array::create(), "not_text");
        rm()->setResourceNames(names);
        rm()->setItemPositions(positions);
    }
    void TearDown() override {
        rm()->setResourceNames(nullptr);
        rm()->setItemPositions(nullptr);
        RecordsFixture::TearDown();
    }
    static ResourceManager* rm() { return ResourceManager::defaultResourceManager(); }
    static std::string text(const eng::String* s) { return s ? s->getString() : "<none>"; }
};

TEST_F(ResourceManagerTest, KeyBuilders) {
    struct Card {
        int suit, rank;
        const char* key;
    } cards[] = {
        {0, 1, "gamepage_card_heart01_normal"},
        {1, 10, "gamepage_card_spade10_normal"},
        {2, 12, "gamepage_card_club12_normal"},
        {3, 13, "gamepage_card_diamond13_normal"},
        {4, 1, ""},
        {-1, 1, ""},
        {0, 0, ""},
        {0, 14, ""},
    };
    for (const Card& c : cards) {
        EXPECT_EQ(ResourceManager::pokerCardKey(c.suit, c.rank), c.key) << c.suit << "/" << c.rank;
    }
    const int values[] = {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000};
    for (int i = 0; i < 12; ++i) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "gamepage_chip_%02d_normal", i + 1);
        EXPECT_EQ(ResourceManager::chipKey(values[i]), expected);
    }
    for (int other : {0, 2, 20, 200000, -5}) EXPECT_EQ(ResourceManager::chipKey(other), "");
    EXPECT_EQ(ResourceManager::shuffleIconKey("shuffle_flash_card", 79),
              "shuffle_flash_card79_normal");
}

TEST_F(ResourceManagerTest, NameLookups) {
    EXPECT_EQ(text(rm()->getPokerCardName(0, 1)), "file:gamepage_card_heart01_normal");
    EXPECT_EQ(text(rm()->getPokerCardName(3, 13)), "file:gamepage_card_diamond13_normal");
    EXPECT_EQ(rm()->getPokerCardName(4, 1), nullptr);
    EXPECT_EQ(rm()->getPokerCardName(0, 14), nullptr);
    EXPECT_EQ(rm()->getPokerCardName(2, 5), nullptr);  // valid but not in the table
    EXPECT_EQ(text(rm()->getPokerCardBgName()), "file:gamepage_card_back_normal");
    EXPECT_EQ(text(rm()->getChipsName(25)), "file:gamepage_chip_04_normal");
    EXPECT_EQ(text(rm()->getChipsName(100000)), "file:gamepage_chip_12_normal");
    EXPECT_EQ(text(rm()->getChipsName(20)), "");
    EXPECT_EQ(text(rm()->getChipsName(5)), "");  // a denomination without an entry
    EXPECT_EQ(text(rm()->getShuffleIconName("shuffle_flash_card", 79)),
              "file:shuffle_flash_card79_normal");
    EXPECT_EQ(rm()->getShuffleIconName("shuffle_flash_card", 7), nullptr);
    EXPECT_EQ(text(rm()->getClueName("gameplay_clue_bust")), "file:gameplay_clue_bust");
    EXPECT_EQ(text(rm()->getClueName("missing")), "");
    EXPECT_EQ(text(rm()->getAudiosName("gamepage_chip_01_normal")), "file:gamepage_chip_01_normal");
    EXPECT_EQ(rm()->getImageName("not_text"), nullptr);
    EXPECT_EQ(rm()->getImageName("missing"), nullptr);
}

TEST_F(ResourceManagerTest, ItemPositions) {
    struct Case {
        const char* key;
        eng::Point point;
    } cases[] = {
        {"center", {400, 240}}, {"blank", {12.5f, 7}}, {"garbage", {3.5f, 8}},
        {"one_field", {17, 0}}, {"not_text", {0, 0}},  {"missing", {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(rm()->getItemPosition(c.key), c.point) << c.key;
    EXPECT_EQ(text(rm()->getItemsPosArrayStr("center")), "400,240");
    EXPECT_EQ(rm()->getItemsPosArrayStr("not_text"), nullptr);

    rm()->setItemPositions(nullptr);
    EXPECT_EQ(rm()->getItemPosition("center"), eng::Point());
}

TEST_F(ResourceManagerTest, BadgeTextsAndFrames) {
    EXPECT_EQ(text(ResourceManager::getShineWord(1)), "Get first blackjack");
    EXPECT_EQ(text(ResourceManager::getShineIconName(1)), "win_badge_blackjack_0_normal");
    EXPECT_EQ(text(ResourceManager::getShineWord(17)), "Hit on 19 and won 10 times");
    EXPECT_EQ(text(ResourceManager::getShineIconName(17)), "badge_hit19_0_normal");
    EXPECT_EQ(text(ResourceManager::getShineWord(18)), "Hit on 21 and won");
    EXPECT_EQ(text(ResourceManager::getShineWord(31)), "Play game for 500 days straight");
    EXPECT_EQ(text(ResourceManager::getShineIconName(31)), "win_badge_play_straight_2_normal");
    for (int index : {0, 32, -1}) {
        EXPECT_EQ(text(ResourceManager::getShineWord(index)), "") << index;
        EXPECT_EQ(text(ResourceManager::getShineIconName(index)), "") << index;
    }
}

TEST_F(ResourceManagerTest, TexturesAreReadFromTheNamedFiles) {
    std::string dirTemplate = ::testing::TempDir() + "rm_texturesXXXXXX";
    ASSERT_NE(mkdtemp(&dirTemplate[0]), nullptr);
    const std::string dir = dirTemplate;
    ASSERT_TRUE(eng::Image(3, 2, eng::Color4B(255, 0, 0, 255)).savePng(dir + "/card.png"));
    const std::vector<std::string> searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
    eng::FileUtils::getInstance()->addSearchPath(dir + "/");
    eng::Dictionary* names = eng::Dictionary::create();
    names->setObject(eng::String::create("card.png"), "gamepage_card_club07_normal");
    names->setObject(eng::String::create("card.png"), "gamepage_chip_02_normal");
    names->setObject(eng::String::create("missing.png"), "gamepage_card_back_normal");
    rm()->setResourceNames(names);

    eng::Texture2D* card = rm()->getPokerCard(2, 7);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPixelsWide(), 3);
    EXPECT_EQ(card->getPixelsHigh(), 2);
    EXPECT_NE(rm()->getChipsTexture(5), nullptr);
    EXPECT_EQ(rm()->getPokerCard(4, 7), nullptr);   // invalid suit
    EXPECT_EQ(rm()->getPokerCard(2, 8), nullptr);   // no name
    EXPECT_EQ(rm()->getChipsTexture(20), nullptr);  // no denomination
    EXPECT_EQ(rm()->getPokerCardBg(), nullptr);     // no file
    EXPECT_EQ(rm()->getClueTexture("missing"), nullptr);

    eng::FileUtils::getInstance()->setSearchPaths(searchPaths);
    std::remove((dir + "/card.png").c_str());
    rmdir(dir.c_str());
}

}  // namespace
