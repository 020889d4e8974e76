// The game's resource lookups against the written pack: every name the key builders make
// resolves to a frame of the atlas the screen has loaded at that moment.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PackReader.h"
#include "ResourceManager.h"
#include "engine/BMFont.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Ref.h"

namespace {

class GameLookup : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({packtest::assetsDir() + "/"});
        rm_ = ResourceManager::defaultResourceManager();
        rm_->setResourceNames(eng::plist::dictionaryFromFile("ResourcesMapping.plist"));
        rm_->setItemPositions(eng::plist::dictionaryFromFile("gameitemposition.plist"));
    }
    void TearDown() override {
        eng::BMFont::purgeCache();
        eng::FileUtils::getInstance()->setSearchPaths(saved_);
        eng::AutoreleasePool::shared().drain();
    }

    // Frame names of the atlases, as written.
    static std::set<std::string> framesOf(const std::vector<std::string>& plists) {
        std::set<std::string> names;
        for (const std::string& p : plists) {
            const auto atlas = packtest::readAtlas(packtest::assetsDir() + "/" + p);
            EXPECT_TRUE(atlas) << p;
            if (atlas)
                for (const auto& f : atlas->frames) names.insert(f.first);
        }
        return names;
    }

    static std::string str(const eng::String* s) { return s ? s->getString() : std::string(); }

    ResourceManager* rm_ = nullptr;
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(GameLookup, CardsChipsBadgesAndShuffleFramesResolveInTheirAtlases) {
    const auto cards = framesOf({"cards.plist"});
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            EXPECT_TRUE(cards.count(str(rm_->getPokerCardName(suit, rank)))) << suit << " " << rank;
    EXPECT_TRUE(cards.count(str(rm_->getPokerCardBgName())));

    const auto chips = framesOf({"chips.plist"});
    for (int v : {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000})
        EXPECT_TRUE(chips.count(str(rm_->getChipsName(v)))) << v;

    const auto shine = framesOf({"playWinShine.plist"});
    for (int i = 1; i <= 31; ++i)
        EXPECT_TRUE(shine.count(str(ResourceManager::getShineIconName(i)))) << "badge " << i;

    const auto shuffle = framesOf(
        {"shuffleCard.plist", "shuffleCard2.plist", "shuffleCard3.plist", "shuffleCard4.plist"});
    for (int n = 23; n <= 86; ++n)
        EXPECT_TRUE(shuffle.count(str(rm_->getShuffleIconName("shuffle_flash_card", n)))) << n;
}

// Each screen shows frames only from the atlases it (or the table it sits on) has loaded.
TEST_F(GameLookup, ScreensFindTheirFramesInTheAtlasesTheyLoad) {
    const struct {
        const char* screen;
        std::vector<std::string> atlases;
        std::vector<std::string> keys;
    } cases[] = {
        {"table in casino 7",
         {"playBg7.plist", "playItemAndWords.plist", "chips.plist", "cards.plist"},
         {"gamepage_bg_desk6_normal", "gamepage_money_box6_normal", "gamepage_btn_back_normal",
          "gamepage_btn_back_selected", "gamepage_card_notch_normal", "shuffle_flash_poker5_normal",
          "shuffle_flash_poker4_normal", "gamepage_word_tap_normal", "gamepage_btn_deal_normal",
          "gamepage_btn_hit_normal", "gamepage_btn_stand_normal", "gamepage_btn_double_normal",
          "gamepage_btn_split_normal", "gamepage_btn_insurance_normal", "gamepage_btn_min_normal"}},
        {"training table",
         {"trainingItem.plist", "trainingHitBtn.plist", "playItemAndWords.plist"},
         {"trainingpage_bg_desk_normal", "trainingpage_btn_hit_normal",
          "trainingpage_btn_hit_selected"}},
        {"first-play help", {"helpItem.plist"}, {"help_bg_tips_normal"}},
        {"result overlay",
         {"playResult.plist"},
         {"win-losepage_bg_desk_normal", "win-losepage_symbol_money_normal",
          "win-losepage_symbol_m_normal", "win-losepage_symbol_p_normal",
          "win-losepage_btn_music_normal", "win-losepage_btn_music_selected",
          "win-losepage_btn_off_normal", "brand_big_win_normal", "brand_small_lose_normal",
          "brand_big_push_normal", "brand_small_blackjack_normal"}},
        {"win shine",
         {"playWinShine.plist"},
         {"blackjack_win_bg_normal", "blackjack_win_shine1_normal", "blackjack_win_shine4_normal"}},
        {"reshuffle",
         {"shuffleCard.plist"},
         {"shuffle_bg_down_normal", "shuffle_flash_poker1_normal"}},
        {"unlock popup of casino 3",
         {"unlockShine.plist", "unlock3.plist"},
         {"unlock_bg_3_normal", "unlock_shine_1_normal", "unlock_shine_4_normal"}},
        {"map",
         {"mapItem.plist"},
         {"map_point_dot_normal", "map_roda1_solid_normal", "map_roda6_solid_normal",
          "map_word_themirage_selected", "map_word_bellagio_selected", "map_box_bg_1_normal",
          "map_box_desk1_normal", "map_box_desk6_normal"}},
        {"home menu and exit confirmation",
         {"homepage.plist", "homepageGetChips.plist"},
         {"homepage_flash_getchips1_normal", "homepage_flash_getchips2_normal", "quit_bg",
          "quit_bg_quitGame", "quit_button_exit", "quit_button_exit_on", "quit_button_cancel",
          "quit_button_cancel_on", "quit_button_try"}},
        {"broke screen",
         {"homepage.plist"},
         {"btn_shopping_cart", "btn_shopping_cart_on", "number_gifts"}},
        {"training summary",
         {"trainingHitAndClose.plist", "trainCupIcon.plist"},
         {"trainingpage_bg_box_normal", "trainingpage_bg_box2_normal"}},
        {"achievements",
         {"achievementItem.plist"},
         {"achievements_bg_desk_normal", "achievements_bg_page1_normal",
          "achievements_bg_page4_normal", "achievements_bg_mask_normal",
          "achievements_btn_back_normal", "achievements_btn_back_selected",
          "achievements_groove_down_normal", "achievements_groove_up_normal",
          "badge_blackjack_1_normal", "badge_glamble_all_1_normal",
          "badge_play_straight_2_normal"}},
    };
    for (const auto& c : cases) {
        const auto frames = framesOf(c.atlases);
        for (const std::string& key : c.keys)
            EXPECT_TRUE(frames.count(str(rm_->getImageName(key)))) << c.screen << ": " << key;
    }
}

TEST_F(GameLookup, FontAndSoundKeysNameLoadableFiles) {
    for (const char* key :
         {"font_BRUSHSCI15", "font_BRUSHSCI19", "font_BRUSHSCI28", "font_BRUSHSCI34",
          "font_BOOKOS19", "font_BOOKOSB15", "font_HARLOWSI25", "font_HARLOWSI30", "Mark Felt"})
        EXPECT_NE(eng::BMFont::create(str(rm_->getImageName(key))), nullptr) << key;
    for (const char* key :
         {"sound_background", "sound_button_click", "sound_Achievement", "sound_CashBack",
          "sound_CashDown", "sound_CashDownAll", "sound_CashWin", "sound_DealCard", "sound_Hit",
          "sound_Split", "sound_Shuffle"})
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(str(rm_->getAudiosName(key))))
            << key;
}
