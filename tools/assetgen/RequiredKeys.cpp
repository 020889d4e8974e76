// The names the game asks for, written down once from the game's design. The catalogue's
// tables must hold every one of them; the catalogue test checks that they do.
#include <string>
#include <vector>

#include "Catalogue.h"

namespace assetgen {

namespace {

void range(std::vector<std::string>& v, const std::string& prefix, int first, int last,
           const std::string& suffix) {
    for (int i = first; i <= last; ++i) v.push_back(prefix + std::to_string(i) + suffix);
}

}  // namespace

const std::vector<std::string>& requiredResourceKeys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v = {
            // Table picture, cues, buttons.
            "gamepage_btn_back_normal", "gamepage_btn_back_selected", "gamepage_card_notch_normal",
            "shuffle_flash_poker4_normal", "shuffle_flash_poker5_normal",
            "trainingpage_bg_desk_normal", "trainingpage_btn_hit_normal",
            "trainingpage_btn_hit_selected", "gamepage_word_tap_normal", "gamepage_btn_deal_normal",
            "gamepage_btn_rebet_normal", "gamepage_btn_hit_normal", "gamepage_btn_stand_normal",
            "gamepage_btn_double_normal", "gamepage_btn_split_normal",
            "gamepage_btn_insurance_normal", "gamepage_btn_evenmoney_normal",
            "gamepage_btn_noinsurance_normal", "gamepage_btn_min_normal", "help_bg_tips_normal",
            "gamepage_confirm_bg_normal", "gamepage_btn_leave_normal", "gamepage_btn_stay_normal",
            "gamepage_card_back_normal",
            // Result, win shine and reshuffle overlays.
            "brand_big_win_normal", "brand_small_win_normal", "brand_big_lose_normal",
            "brand_small_lose_normal", "brand_big_push_normal", "brand_small_push_normal",
            "brand_big_blackjack_normal", "brand_small_blackjack_normal",
            "win-losepage_bg_desk_normal", "win-losepage_symbol_money_normal",
            "win-losepage_symbol_m_normal", "win-losepage_symbol_p_normal",
            "win-losepage_btn_music_normal", "win-losepage_btn_music_selected",
            "win-losepage_btn_off_normal", "blackjack_win_bg_normal", "shuffle_bg_down_normal",
            "shuffle_flash_poker1_normal",
            // Training summary.
            "trainingpage_bg_box_normal", "trainingpage_bg_box2_normal",
            // Achievements screen.
            "achievements_bg_desk_normal", "achievements_bg_mask_normal",
            "achievements_btn_back_normal", "achievements_btn_back_selected",
            "achievements_groove_down_normal", "achievements_groove_up_normal",
            // Exit confirmation, home menu, broke screen.
            "quit_bg", "quit_bg_quitGame", "quit_button_exit", "quit_button_exit_on",
            "quit_button_cancel", "quit_button_cancel_on", "quit_button_try",
            "homepage_flash_getchips1_normal", "homepage_flash_getchips2_normal",
            "btn_shopping_cart", "btn_shopping_cart_on", "number_gifts",
            // Map.
            "map_point_dot_normal", "map_box_bg_1_normal",
            // Fonts and sounds.
            "font_BRUSHSCI15", "font_BRUSHSCI19", "font_BRUSHSCI28", "font_BRUSHSCI34",
            "font_BOOKOS19", "font_BOOKOSB15", "font_HARLOWSI25", "font_HARLOWSI30", "Mark Felt",
            "sound_background", "sound_button_click", "sound_Achievement", "sound_CashBack",
            "sound_CashDown", "sound_CashDownAll", "sound_CashWin", "sound_DealCard", "sound_Hit",
            "sound_Split", "sound_Shuffle"};
        range(v, "gamepage_bg_desk", 0, 6, "_normal");
        range(v, "gamepage_money_box", 0, 6, "_normal");
        range(v, "blackjack_win_shine", 1, 4, "_normal");
        range(v, "shuffle_flash_card", 23, 86, "_normal");
        range(v, "achievements_bg_page", 1, 4, "_normal");
        range(v, "unlock_bg_", 1, 7, "_normal");
        range(v, "unlock_shine_", 1, 4, "_normal");
        range(v, "map_roda", 1, 6, "_solid_normal");
        range(v, "map_box_desk", 1, 6, "_normal");
        for (const char* w : {"themirage", "caesarspalace", "treasureisland", "hardrock",
                              "mandalay", "thepalms", "bellagio"})
            v.push_back(std::string("map_word_") + w + "_selected");
        for (const char* s : {"heart", "spade", "club", "diamond"})
            for (int r = 1; r <= 13; ++r)
                v.push_back(std::string("gamepage_card_") + s + (r < 10 ? "0" : "") +
                            std::to_string(r) + "_normal");
        for (int c = 1; c <= 12; ++c)
            v.push_back(std::string("gamepage_chip_") + (c < 10 ? "0" : "") + std::to_string(c) +
                        "_normal");
        for (const auto& b : badgeFrames()) {
            v.push_back(b.first);
            v.push_back(b.second);
        }
        return v;
    }();
    return k;
}

const std::vector<std::string>& requiredPositionKeys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v = {"gameplay_btn_back",
                                      "homepage_bg_desk",
                                      "gameplay_money_box",
                                      "gameplay_user_chips_number",
                                      "shuffle_cardshow_bg",
                                      "shuffle_card_pos",
                                      "shuffle_card_number",
                                      "gameplay_train_hint",
                                      "director_desk",
                                      "win_losepage_bg_desk",
                                      "win_today_chips_number",
                                      "win_losepage_unit",
                                      "win_losepage_symbol",
                                      "win_today_result_icon",
                                      "win_today_result_number",
                                      "win_losepage_btn_music",
                                      "win_losepage_btn_off",
                                      "win_shine_bg",
                                      "win_shine_bg_shine",
                                      "win_shine_icon",
                                      "win_shine_words",
                                      "shuffle_bg",
                                      "shuffle_center",
                                      "chips_UserCashDownList_Insurance_Win",
                                      "gameplay_extend_Position",
                                      "gameplay_chips_UserCashList_VesselsOut",
                                      "gameplay_chips_UserCashList_Win",
                                      "gameplay_chips_UserCashList_Remove_Position",
                                      "chips_UserCashDownList_Position",
                                      "gameplay_chips_UserCashDownList_Extend_Position",
                                      "gameplay_chips_UserCashDownList_Insurance_Position",
                                      "gameplay_chips_UserCashLost_Position",
                                      "gameplay_deal_word",
                                      "gameplay_hit_word",
                                      "gameplay_double_word",
                                      "gameplay_splite_word",
                                      "gameplay_insurance_word",
                                      "gameplay_dealer_card_number",
                                      "gameplay_user_card_number",
                                      "gamepage_word_tap_normal",
                                      "gameplay_bet_chip_number",
                                      "gameplay_insurance_chip_number",
                                      "gamepage_minbet_hint_word",
                                      "achievements_bg_desk",
                                      "achievements_bg_mask",
                                      "achievements_btn_back",
                                      "achievements_items_y_array",
                                      "achievements_icon_x",
                                      "achievements_layer_won_icon",
                                      "achievements_layer_precent_num",
                                      "achievements_layer_precent_icon",
                                      "achievements_each_layer_pos",
                                      "quit_default_game",
                                      "quit_btn_exit",
                                      "quit_btn_cancel",
                                      "quit_btn_try",
                                      "unlock_bg_desk",
                                      "unlock_minbet",
                                      "unlock_shine_lock",
                                      "btn_shopping_cart"};
        range(v, "win_history_result", 1, 4, "_icon");
        range(v, "win_history_result", 1, 4, "_number");
        range(v, "gameplay_chips_region", 1, 12, "");
        range(v, "gameplay_cardShowMode_Dealer_", 0, 5, "");
        range(v, "gameplay_cardShowMode_User_", 0, 5, "");
        v.push_back("gameplay_cardShowMode_Dealer_row");
        v.push_back("gameplay_cardShowMode_User_row");
        v.push_back("gamepage_minbet_hint_number");
        v.push_back("gameplay_training_goal");
        v.push_back("gameplay_rebet_word");
        v.push_back("gameplay_noinsurance_word");
        for (const char* w : {"themirage", "caesarspalace", "treasureisland", "hardrock",
                              "mandalay", "thepalms", "bellagio"})
            v.push_back(std::string("map_") + w + "_pot");
        return v;
    }();
    return k;
}

const std::vector<std::string>& requiredAtlases() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v = {"trainingItem.plist",
                                      "trainingHitBtn.plist",
                                      "playItemAndWords.plist",
                                      "chips.plist",
                                      "cards.plist",
                                      "playResult.plist",
                                      "playWinShine.plist",
                                      "shuffleCard.plist",
                                      "shuffleCard2.plist",
                                      "shuffleCard3.plist",
                                      "shuffleCard4.plist",
                                      "helpItem.plist",
                                      "unlockShine.plist",
                                      "mapItem.plist",
                                      "homepage.plist",
                                      "homepageGetChips.plist",
                                      "achievementItem.plist",
                                      "trainingHitAndClose.plist",
                                      "trainCupIcon.plist"};
        range(v, "playBg", 1, 7, ".plist");
        range(v, "unlock", 1, 7, ".plist");
        return v;
    }();
    return k;
}

const std::vector<std::string>& requiredFontFiles() {
    static const std::vector<std::string> k = {"Cambria18.fnt"};
    return k;
}

}  // namespace assetgen
