#include "Catalogue.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "SiblingApps.h"

namespace assetgen {

namespace {

const char* const kSuits[] = {"heart", "spade", "club", "diamond"};
const int kChipValues[] = {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000};
const char* const kCasinoWords[] = {"themirage", "caesarspalace", "treasureisland", "hardrock",
                                    "mandalay",  "thepalms",      "bellagio"};
const char* const kCasinoNames[] = {"The Mirage", "Caesars Palace", "Treasure Island",
                                    "Hard Rock",  "Mandalay Bay",   "The Palms",
                                    "Bellagio"};
// Shuffle frames 23..86, sixteen per atlas.
constexpr int kShuffleFirst = 23, kShuffleLast = 86, kShufflePerAtlas = 16;

std::string num2(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string pt(double x, double y) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g,%g", x, y);
    return buf;
}

// Art names separate their arguments with ':' and write a space in a text as '_'.
std::string artText(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

FrameSpec button(const std::string& name, const std::string& style, const std::string& state,
                 const std::string& label, int w = 150, int h = 56) {
    return {name, "button:" + style + ":" + state + ":" + artText(label), w, h};
}

FrameSpec icon(const std::string& name, const std::string& what, const std::string& state,
               int size = 64) {
    return {name, "icon:" + what + ":" + state, size, size};
}

// A normal/selected pair of a button.
void buttonPair(std::vector<FrameSpec>& f, const std::string& base, const std::string& style,
                const std::string& label, int w = 150, int h = 56) {
    f.push_back(button(base + "_normal", style, "normal", label, w, h));
    f.push_back(button(base + "_selected", style, "selected", label, w, h));
}

void iconPair(std::vector<FrameSpec>& f, const std::string& base, const std::string& what,
              int size = 64) {
    f.push_back(icon(base + "_normal", what, "normal", size));
    f.push_back(icon(base + "_selected", what, "selected", size));
}

std::vector<AtlasSpec> buildAtlases() {
    std::vector<AtlasSpec> a;
    for (int n = 1; n <= 7; ++n) {
        const std::string d = std::to_string(n - 1);
        a.push_back(
            {"playBg" + std::to_string(n) + ".plist",
             "playBg" + std::to_string(n) + ".png",
             TextureFormat::Png,
             {{"gamepage_bg_desk" + d + "_normal", "felt:" + std::to_string(n), 800, 480},
              {"gamepage_money_box" + d + "_normal", "moneybox:" + std::to_string(n), 200, 50}}});
    }
    a.push_back({"trainingItem.plist",
                 "trainingItem.png",
                 TextureFormat::Png,
                 {{"trainingpage_bg_desk_normal", "felt:training", 800, 480}}});
    {
        AtlasSpec t{"trainingHitBtn.plist", "trainingHitBtn.png", TextureFormat::Png, {}};
        iconPair(t.frames, "trainingpage_btn_hit", "hint", 70);
        a.push_back(t);
    }
    {
        AtlasSpec p{"playItemAndWords.plist", "playItemAndWords.png", TextureFormat::Png, {}};
        auto& f = p.frames;
        iconPair(f, "gamepage_btn_back", "back");
        f.push_back({"gamepage_word_tap_normal", "cue:TAP_CHIPS_TO_BET", 260, 64});
        f.push_back(button("gamepage_btn_deal_normal", "gold", "normal", "DEAL", 140, 60));
        f.push_back(button("gamepage_btn_rebet_normal", "blue", "normal", "REBET", 140, 60));
        // Hit and stand have no buttons: the cues say where to tap.
        f.push_back({"gamepage_btn_hit_normal", "instruction:green:HIT:TAP_THE_TABLE", 180, 66});
        f.push_back({"gamepage_btn_stand_normal", "instruction:red:STAND:TAP_YOUR_CARDS", 200, 66});
        f.push_back(button("gamepage_btn_double_normal", "blue", "normal", "DOUBLE", 150, 56));
        f.push_back(button("gamepage_btn_split_normal", "orange", "normal", "SPLIT", 140, 56));
        f.push_back(
            button("gamepage_btn_insurance_normal", "green", "normal", "INSURANCE", 180, 56));
        f.push_back(
            button("gamepage_btn_evenmoney_normal", "green", "normal", "EVEN MONEY", 200, 56));
        f.push_back(button("gamepage_btn_noinsurance_normal", "red", "normal", "NO", 90, 56));
        // Leaving a training run in the middle of a hand is asked first.
        f.push_back({"gamepage_confirm_bg_normal", "panel:dark", 440, 220});
        f.push_back(button("gamepage_btn_leave_normal", "red", "normal", "LEAVE", 150, 56));
        f.push_back(button("gamepage_btn_stay_normal", "green", "normal", "STAY", 150, 56));
        f.push_back({"gamepage_btn_min_normal", "figurecue:MINIMUM_BET", 300, 56});
        f.push_back({"gamepage_card_notch_normal", "notch", 130, 110});
        f.push_back({"shuffle_flash_poker5_normal", "shoe", 120, 90});
        f.push_back({"shuffle_flash_poker4_normal", "gauge:full", 2, 40});
        a.push_back(p);
    }
    {
        AtlasSpec c{"chips.plist", "chips.png", TextureFormat::Png, {}};
        for (int i = 0; i < 12; ++i)
            c.frames.push_back({"gamepage_chip_" + num2(i + 1) + "_normal",
                                "chip:" + std::to_string(kChipValues[i]), 66, 66});
        a.push_back(c);
    }
    {
        AtlasSpec c{"cards.plist", "cards.pvr.ccz", TextureFormat::PvrCcz, {}};
        for (int s = 0; s < 4; ++s)
            for (int r = 1; r <= 13; ++r)
                c.frames.push_back({std::string("gamepage_card_") + kSuits[s] + num2(r) + "_normal",
                                    std::string("card:") + kSuits[s] + ":" + std::to_string(r), 84,
                                    114});
        c.frames.push_back({"gamepage_card_back_normal", "cardback", 84, 114});
        a.push_back(c);
    }
    {
        AtlasSpec r{"playResult.plist", "playResult.png", TextureFormat::Png, {}};
        auto& f = r.frames;
        f.push_back({"win-losepage_bg_desk_normal", "panel:dark", 600, 420});
        const char* words[][2] = {{"win", "gold:WIN"},
                                  {"lose", "red:LOSE"},
                                  {"push", "white:PUSH"},
                                  {"blackjack", "gold:BLACKJACK"}};
        for (auto& w : words) {
            // BLACKJACK has three times WIN's letters: its badge is wider, so that it is the
            // biggest word on its panel.
            const bool blackjack = std::string(w[0]) == "blackjack";
            f.push_back({std::string("brand_big_") + w[0] + "_normal", std::string("word:") + w[1],
                         blackjack ? 440 : 240, blackjack ? 100 : 90});
            f.push_back({std::string("brand_small_") + w[0] + "_normal",
                         std::string("word:") + w[1], 110, 40});
        }
        f.push_back({"win-losepage_symbol_money_normal", "text:56:gold:$", 44, 64});
        f.push_back({"win-losepage_symbol_m_normal", "text:64:red:-", 40, 64});
        f.push_back({"win-losepage_symbol_p_normal", "text:64:green:+", 44, 64});
        f.push_back(icon("win-losepage_btn_music_normal", "music_on", "normal"));
        f.push_back(icon("win-losepage_btn_music_selected", "music_off", "normal"));
        f.push_back(icon("win-losepage_btn_off_normal", "close", "normal", 56));
        a.push_back(r);
    }
    {
        AtlasSpec w{"playWinShine.plist", "playWinShine.png", TextureFormat::Png, {}};
        w.frames.push_back({"blackjack_win_bg_normal", "panel:gold", 480, 300});
        for (int i = 1; i <= 4; ++i)
            w.frames.push_back({"blackjack_win_shine" + std::to_string(i) + "_normal",
                                "shine:" + std::to_string(i), 300, 300});
        for (size_t i = 0; i < badgeFrames().size(); ++i)
            w.frames.push_back({badgeFrames()[i].first, "badge:" + std::to_string(i + 1),
                                kPopupBadgeSide, kPopupBadgeSide});
        a.push_back(w);
    }
    for (int k = 0; k * kShufflePerAtlas + kShuffleFirst <= kShuffleLast; ++k) {
        const std::string base = k == 0 ? "shuffleCard" : "shuffleCard" + std::to_string(k + 1);
        AtlasSpec s{base + ".plist", base + ".png", TextureFormat::Png, {}, false};
        if (k == 0) {
            s.frames.push_back({"shuffle_bg_down_normal", "panel:felt", 520, 380});
            for (int p = 1; p <= 3; ++p)
                s.frames.push_back({"shuffle_flash_poker" + std::to_string(p) + "_normal",
                                    "shuffle:poker:" + std::to_string(p) + ":23", 260, 220});
        }
        for (int i = kShuffleFirst + k * kShufflePerAtlas;
             i < kShuffleFirst + (k + 1) * kShufflePerAtlas && i <= kShuffleLast; ++i)
            s.frames.push_back({"shuffle_flash_card" + std::to_string(i) + "_normal",
                                "shuffle:card:" + std::to_string(i), 260, 220});
        a.push_back(s);
    }
    a.push_back({"helpItem.plist",
                 "helpItem.png",
                 TextureFormat::Png,
                 {{"help_bg_tips_normal", "helppage:0", 800, 480}}});
    for (int n = 1; n <= 7; ++n)
        a.push_back({"unlock" + std::to_string(n) + ".plist",
                     "unlock" + std::to_string(n) + ".png",
                     TextureFormat::Png,
                     {{"unlock_bg_" + std::to_string(n) + "_normal", "unlock:" + std::to_string(n),
                       460, 300}}});
    {
        AtlasSpec u{"unlockShine.plist", "unlockShine.png", TextureFormat::Png, {}};
        for (int i = 1; i <= 4; ++i)
            u.frames.push_back({"unlock_shine_" + std::to_string(i) + "_normal",
                                "twinkle:" + std::to_string(i), 240, 240});
        a.push_back(u);
    }
    {
        AtlasSpec m{"mapItem.plist", "mapItem.png", TextureFormat::Png, {}};
        auto& f = m.frames;
        f.push_back({"map_point_dot_normal", "marker", 48, 56});
        f.push_back(icon("map_point_lock_normal", "lock", "disabled", 48));
        for (int n = 1; n <= 6; ++n) {
            const double dx = kMapMarkers[n][0] - kMapMarkers[n - 1][0];
            const double dy = kMapMarkers[n][1] - kMapMarkers[n - 1][1];
            const int len = static_cast<int>(std::lround(std::hypot(dx, dy))) - 40;
            f.push_back({"map_roda" + std::to_string(n) + "_normal", "road:plain", len, 14});
            f.push_back({"map_roda" + std::to_string(n) + "_solid_normal", "road:solid", len, 14});
        }
        for (int n = 0; n < 7; ++n) {
            // Open and locked, the plates show their names in one type and size.
            f.push_back({std::string("map_word_") + kCasinoWords[n] + "_normal",
                         "nameplate:" + std::to_string(n + 1) + ":locked", 150, 36});
            f.push_back({std::string("map_word_") + kCasinoWords[n] + "_selected",
                         "nameplate:" + std::to_string(n + 1), 150, 36});
        }
        f.push_back({"map_pot_normal", "pot", 60, 60});
        f.push_back({"map_box_bg_1_normal", "lockpanel", 440, 320});
        for (int n = 1; n <= 6; ++n)
            f.push_back({"map_box_desk" + std::to_string(n) + "_normal",
                         "casino:" + std::to_string(n + 1), 160, 120});
        buttonPair(f, "map_btn_ok", "green", "OK", 130, 50);
        iconPair(f, "map_btn_back", "back");
        a.push_back(m);
    }
    {
        AtlasSpec h{"homepage.plist", "homepage.pvr.ccz", TextureFormat::PvrCcz, {}};
        auto& f = h.frames;
        // Home menu.
        buttonPair(f, "homepage_btn_play", "green", "PLAY", 220, 64);
        buttonPair(f, "homepage_btn_training", "blue", "TRAINING", 220, 64);
        buttonPair(f, "homepage_btn_statistics", "orange", "STATISTICS", 220, 64);
        buttonPair(f, "homepage_btn_getchips", "gold", "BUY CHIPS", 170, 50);
        iconPair(f, "homepage_btn_help", "help");
        iconPair(f, "homepage_btn_more", "more");
        iconPair(f, "homepage_btn_rate", "rate");
        f.push_back(icon("homepage_btn_music_normal", "music_on", "normal"));
        f.push_back(icon("homepage_btn_music_selected", "music_off", "normal"));
        iconPair(f, "homepage_btn_shop", "store", 72);
        f.push_back({"homepage_chips_bg_normal", "panel:dark", 220, 50});
        f.push_back({"homepage_title_normal", "word:gold:BLACKJACK", 440, 110});
        f.push_back({"homepage_gift_badge_normal", "solid:200:30:30:255", 30, 30});
        // Exit confirmation.
        f.push_back({"quit_bg", "quitpanel", 520, 360});
        f.push_back({"quit_bg_quitGame", "promo:1", 240, 120});
        f.push_back(button("quit_button_exit", "red", "normal", "EXIT", 150, 56));
        f.push_back(button("quit_button_exit_on", "red", "selected", "EXIT", 150, 56));
        f.push_back(button("quit_button_cancel", "grey", "normal", "CANCEL", 150, 56));
        f.push_back(button("quit_button_cancel_on", "grey", "selected", "CANCEL", 150, 56));
        f.push_back(button("quit_button_try", "gold", "normal", "TRY IT", 170, 56));
        // Broke screen.
        f.push_back(icon("btn_shopping_cart", "store", "normal", 80));
        f.push_back(icon("btn_shopping_cart_on", "store", "selected", 80));
        f.push_back({"number_gifts", "notice", 40, 40});
        buttonPair(f, "broke_btn_buychips", "gold", "BUY CHIPS", 220, 60);
        buttonPair(f, "broke_btn_moregame", "blue", "MORE GAMES", 220, 60);
        buttonPair(f, "broke_btn_training", "green", "TRAINING", 220, 60);
        // Statistics hub, statistics and richest screens, help screen.
        buttonPair(f, "statistics_btn_achievements", "gold", "ACHIEVEMENTS", 260, 64);
        buttonPair(f, "statistics_btn_stats", "blue", "GAME STATS", 260, 64);
        buttonPair(f, "statistics_btn_richest", "green", "RICHEST", 260, 64);
        iconPair(f, "common_btn_back", "back");
        a.push_back(h);
    }
    a.push_back({"homepageGetChips.plist",
                 "homepageGetChips.png",
                 TextureFormat::Png,
                 {{"homepage_flash_getchips1_normal", "sparkle", 60, 60},
                  {"homepage_flash_getchips2_normal", "shine:2", 60, 60}}});
    {
        AtlasSpec c{"achievementItem.plist", "achievementItem.pvr.ccz", TextureFormat::PvrCcz, {}};
        auto& f = c.frames;
        f.push_back({"achievements_bg_desk_normal", "gradient:20:40:30:5:15:10", 800, 480});
        // Each page prints what its badges are for beside the badge rows, every text starting
        // at the same x: the box is wide enough for the longest at its full size.
        size_t badge = 0;
        for (int page = 0; page < 4; ++page) {
            FrameSpec p{"achievements_bg_page" + std::to_string(page + 1) + "_normal", "panel:dark",
                        800, 480};
            for (int r = 0; r < kBadgesPerPage[page]; ++r, ++badge)
                p.layers.push_back({"text:18:white:" + artText(badgeTexts()[badge]), 260,
                                    480 - 2 * achievementRowY()[badge], 520, 30, true});
            f.push_back(p);
        }
        f.push_back({"achievements_bg_mask_normal",
                     "gradient:60:30:10:30:15:5",
                     800,
                     kAchievementMaskHeight,
                     {{"text:34:gold:ACHIEVEMENTS", 150, kAchievementMaskHeight / 2, 500, 50}}});
        iconPair(f, "achievements_btn_back", "back");
        f.push_back({"achievements_groove_down_normal", "solid:40:40:40:255", 80, 12});
        f.push_back({"achievements_groove_up_normal", "solid:95:244:211:255", 80, 12});
        // A screen frame that is also a popup frame (badge 17's) is drawn at the popup's size
        // in both atlases, so that either atlas loaded last gives the same picture; the row
        // scales it down to its place.
        std::set<std::string> seen, popups;
        for (const auto& b : badgeFrames()) popups.insert(b.first);
        for (size_t i = 0; i < badgeFrames().size(); ++i) {
            const std::string& name = badgeFrames()[i].second;
            const int side = popups.count(name) ? kPopupBadgeSide : kScreenBadgeSide;
            if (seen.insert(name).second)
                f.push_back({name, "badge:" + std::to_string(i + 1), side, side});
        }
        a.push_back(c);
    }
    {
        AtlasSpec t{"trainingHitAndClose.plist", "trainingHitAndClose.png", TextureFormat::Png, {}};
        auto& f = t.frames;
        f.push_back({"trainingpage_bg_box_normal", "panel:dark", 520, 380});
        f.push_back({"trainingpage_bg_box2_normal", "panel:gold", 520, 380});
        f.push_back({"trainingpage_hint_bg_normal", "panel:light", 360, 160});
        buttonPair(f, "trainingpage_btn_ok", "green", "PLAY AGAIN", 190, 56);
        buttonPair(f, "trainingpage_btn_back", "grey", "MENU", 190, 56);
        a.push_back(t);
    }
    a.push_back({"trainCupIcon.plist",
                 "trainCupIcon.png",
                 TextureFormat::Png,
                 {{"trainingpage_icon_cup_normal", "icon:achievements:normal", 110, 110}}});
    return a;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& badgeFrames() {
    static const std::vector<std::pair<std::string, std::string>> b = {
        {"win_badge_blackjack_0_normal", "badge_blackjack_1_normal"},
        {"win_badge_blackjack_1_normal", "badge_blackjack_2_normal"},
        {"win_badge_blackjack_2_normal", "badge_blackjack_2_normal"},
        {"win_badge_push_0_normal", "badge_push_0_normal"},
        {"win_badge_push_1_normal", "badge_push_1_normal"},
        {"win_badge_win1_normal", "badge_win1_normal"},
        {"win_badge_win100_normal", "badge_win100_normal"},
        {"win_badge_win2000_normal", "badge_win2000_normal"},
        {"win_badge_win10000_normal", "badge_win10000_normal"},
        {"win_badge_in_a_row5_normal", "badge_in_a_row5_normal"},
        {"win_badge_in_a_row10_normal", "badge_in_a_row10_normal"},
        {"win_badge_split_normal", "badge_split_normal"},
        {"win_badge_split_got_21_normal", "badge_split_got_21_normal"},
        {"win_badge_double_bet_0_normal", "badge_double_bet_0_normal"},
        {"win_badge_double_bet_1_normal", "badge_double_bet_1_normal"},
        {"win_badge_6cards_0_normal", "badge_6cards_0_normal"},
        {"badge_hit19_0_normal", "badge_hit19_0_normal"},
        {"win_badge_hit20_0_normal", "badge_hit20_0_normal"},
        {"win_badge_won_10_hands100_normal", "badge_won_10_hands100_normal"},
        {"win_badge_won_10_hands2000_normal", "badge_won_10_hands2000_normal"},
        {"win_badge_won_10_hands20000_normal", "badge_won_10_hands20000_normal"},
        {"win_badge_won_10_hands200000_normal", "badge_won_10_hands200000_normal"},
        {"win_badge_gamble_all_0_normal", "badge_glamble_all_0_normal"},
        {"win_badge_gamble_all_1_normal", "badge_glamble_all_1_normal"},
        {"win_badge_earn20k_normal", "badge_earn20k_normal"},
        {"win_badge_earn200k_normal", "badge_earn200k_normal"},
        {"win_badge_earn2000k_normal", "badge_earn2000k_normal"},
        {"win_badge_less6_0_normal", "badge_less6_0_normal"},
        {"win_badge_play_straight_0_normal", "badge_play_straight_0_normal"},
        {"win_badge_play_straight_1_normal", "badge_play_straight_1_normal"},
        {"win_badge_play_straight_2_normal", "badge_play_straight_2_normal"},
    };
    return b;
}

const std::vector<std::string>& badgeTexts() {
    static const std::vector<std::string> t = {
        "Get first blackjack",
        "Get blackjack 50 times",
        "Get blackjack 500 times",
        "Push a hand",
        "Push 50 hands",
        "Won a hand",
        "Won 100 hands",
        "Won 2000 hands",
        "Won 10000 hands",
        "Won 5 hands in a row",
        "Won 10 hands in a row",
        "Split a hand and won both",
        "Split a hand and got 21 in both",
        "Double bet and won 10 times",
        "Double bet and won 500 times",
        "Won with 6 cards",
        "Hit on 19 and won 10 times",
        "Hit on 21 and won",
        "Won 10 hands betting 100 (or higher) chips",
        "Won 10 hands betting 2,000 (or higher) chips",
        "Won 10 hands betting 20,000 (or higher) chips",
        "Won 10 hands betting 200,000 (or higher) chips",
        "Gambled all you chips, and won a time",
        "Gambled all you chips, and won 10 times",
        "Earn over 20,000 chips",
        "Earn over 200,000 chips",
        "Earn over 2,000,000 chips",
        "Stand on 6 or less and won",
        "Play game for 5 days straight",
        "Play game for 50 days straight",
        "Play game for 500 days straight",
    };
    return t;
}

const std::vector<int>& achievementRowY() {
    static const std::vector<int> y = [] {
        // Rows spread evenly over each page between its bottom margin and the mask that
        // covers the top of the screen; a row's picture shows at twice its y.
        const double top = 480 - kAchievementMaskHeight - 20, bottom = 40;
        std::vector<int> v;
        for (int rows : kBadgesPerPage) {
            const double step = (top - bottom) / (rows - 1);
            for (int r = 0; r < rows; ++r)
                v.push_back(static_cast<int>(std::lround((top - step * r) / 2)));
        }
        return v;
    }();
    return y;
}

const std::vector<AtlasSpec>& atlases() {
    static const std::vector<AtlasSpec> a = buildAtlases();
    return a;
}

const std::vector<FontSpec>& fonts() {
    static const std::vector<FontSpec> f = {
        {"BRUSHSCI15.fnt", "DejaVu Serif", true, true, 15},
        {"BRUSHSCI19.fnt", "DejaVu Serif", true, true, 19},
        {"BRUSHSCI28.fnt", "DejaVu Serif", true, true, 28},
        {"BRUSHSCI34.fnt", "DejaVu Serif", true, true, 34},
        {"BOOKOS19.fnt", "DejaVu Serif", false, false, 19},
        {"BOOKOSB15.fnt", "DejaVu Serif", true, false, 15},
        {"HARLOWSI25.fnt", "DejaVu Serif", false, true, 25},
        {"HARLOWSI30.fnt", "DejaVu Serif", false, true, 30},
        {"MarkFelt.fnt", "DejaVu Sans", true, false, 22},
        {"Cambria18.fnt", "DejaVu Serif", false, false, 18},
    };
    return f;
}

const std::vector<KeyValue>& fontKeys() {
    static const std::vector<KeyValue> k = {
        {"font_BRUSHSCI15", "BRUSHSCI15.fnt"}, {"font_BRUSHSCI19", "BRUSHSCI19.fnt"},
        {"font_BRUSHSCI28", "BRUSHSCI28.fnt"}, {"font_BRUSHSCI34", "BRUSHSCI34.fnt"},
        {"font_BOOKOS19", "BOOKOS19.fnt"},     {"font_BOOKOSB15", "BOOKOSB15.fnt"},
        {"font_HARLOWSI25", "HARLOWSI25.fnt"}, {"font_HARLOWSI30", "HARLOWSI30.fnt"},
        {"Mark Felt", "MarkFelt.fnt"},
    };
    return k;
}

const std::vector<std::pair<std::string, SoundSpec>>& sounds() {
    static const std::vector<std::pair<std::string, SoundSpec>> s = {
        {"sound_background", {"sounds/background.wav", SoundKind::Music}},
        {"sound_button_click", {"sounds/button_click.wav", SoundKind::Click}},
        {"sound_Achievement", {"sounds/achievement.wav", SoundKind::Fanfare}},
        {"sound_CashBack", {"sounds/cash_back.wav", SoundKind::ChipBack}},
        {"sound_CashDown", {"sounds/cash_down.wav", SoundKind::ChipDown}},
        {"sound_CashDownAll", {"sounds/cash_down_all.wav", SoundKind::ChipDownAll}},
        {"sound_CashWin", {"sounds/cash_win.wav", SoundKind::ChipWin}},
        {"sound_DealCard", {"sounds/deal_card.wav", SoundKind::Deal}},
        {"sound_Hit", {"sounds/hit.wav", SoundKind::Hit}},
        {"sound_Split", {"sounds/split.wav", SoundKind::Split}},
        {"sound_Shuffle", {"sounds/shuffle.wav", SoundKind::Shuffle}},
    };
    return s;
}

const std::vector<ImageFileSpec>& imageFiles() {
    static const std::vector<ImageFileSpec> f = [] {
        std::vector<ImageFileSpec> v = {
            {"default.jpg", "splash", 800, 480},
            {"ui/home_bg.png", "homebg", 800, 480},
            {"ui/map_bg.png", "mapbg", 800, 480},
            {"ui/help_page1.png", "helppage:1", 760, 480},
            {"ui/help_page2.png", "helppage:2", 760, 480},
            {"ui/help_page3.png", "helppage:3", 760, 480},
            {"ui/help_tip.png", "cue:TOUCH_TO_READ_THE_RULES", 360, 80},
            {"ui/panel_bg.png", "gradient:25:60:40:8:25:15", 800, 480},
            {"ui/panel_box.png", "panel:dark", 620, 380},
            {"ui/broke_bg.png", "gradient:60:20:20:15:5:5", 800, 480},
        };
        for (int i = 0; i < kSiblingAppCount; ++i)
            v.push_back({std::to_string(kSiblingApps[i].storeId) + ".png",
                         "promo:" + std::to_string(i + 1), 180, 130});
        return v;
    }();
    return f;
}

std::vector<KeyValue> resourceMapping() {
    std::vector<KeyValue> m;
    for (const AtlasSpec& a : atlases())
        for (const FrameSpec& f : a.frames) m.push_back({f.name, f.name});
    for (const KeyValue& k : fontKeys()) m.push_back(k);
    for (const auto& s : sounds()) m.push_back({s.first, s.second.file});
    return m;
}

const std::vector<KeyValue>& itemPositions() {
    static const std::vector<KeyValue> p = [] {
        std::vector<KeyValue> v = {
            // Table.
            {"gameplay_btn_back", "40,440"},
            {"homepage_bg_desk", "400,240"},
            {"director_desk", "400,240"},
            {"gameplay_money_box", "690,30"},
            {"gameplay_user_chips_number", "100,25"},
            {"shuffle_cardshow_bg", "125,362"},
            {"shuffle_card_pos", "125,368"},
            {"shuffle_card_number", "125,322"},
            // Below DOUBLE, clear of it.
            {"gameplay_train_hint", "745,38"},
            {"gameplay_training_goal", "280,458"},
            {"gameplay_deal_word", "690,245"},
            {"gameplay_rebet_word", "690,315"},
            {"gameplay_hit_word", "690,315"},
            {"gameplay_double_word", "690,105"},
            {"gameplay_splite_word", "690,385"},
            {"gameplay_insurance_word", "690,175"},
            {"gameplay_noinsurance_word", "530,175"},
            {"gameplay_dealer_card_number", "240,365"},
            {"gameplay_user_card_number", "370,150"},
            {"gamepage_word_tap_normal", "540,150"},
            {"gameplay_bet_chip_number", "460,40"},
            {"gameplay_insurance_chip_number", "620,150"},
            {"gamepage_minbet_hint_word", "330,250"},
            // The minimum bet's figure, inside the right end of the notice's bubble.
            {"gamepage_minbet_hint_number", "446,254"},
            {"gameplay_extend_Position", "-240,0"},
            {"chips_UserCashDownList_Position", "540,55"},
            {"gameplay_chips_UserCashDownList_Extend_Position", "300,55"},
            {"gameplay_chips_UserCashDownList_Insurance_Position", "620,105"},
            {"chips_UserCashDownList_Insurance_Win", "400,470"},
            {"gameplay_chips_UserCashList_VesselsOut", "125,85"},
            {"gameplay_chips_UserCashList_Win", "400,520"},
            {"gameplay_chips_UserCashList_Remove_Position", "400,540"},
            {"gameplay_chips_UserCashLost_Position", "400,560"},
            // One stack place for each of the twelve denominations, on a grid of four
            // columns and three rows. The places lie farther apart than a chip's radius and
            // the largest offsets on two stacks, so no chip reaches over a neighbouring
            // stack's centre. The first six, the ones a cash of few kinds uses, lie on
            // alternate squares, clear of one another.
            {"gameplay_chips_region1", "38,34"},
            {"gameplay_chips_region2", "154,34"},
            {"gameplay_chips_region3", "96,80"},
            {"gameplay_chips_region4", "212,80"},
            {"gameplay_chips_region5", "38,126"},
            {"gameplay_chips_region6", "154,126"},
            {"gameplay_chips_region7", "96,34"},
            {"gameplay_chips_region8", "212,34"},
            {"gameplay_chips_region9", "38,80"},
            {"gameplay_chips_region10", "154,80"},
            {"gameplay_chips_region11", "96,126"},
            {"gameplay_chips_region12", "212,126"},
            // Each seat's seventh and later cards start new rows of its six slots: the
            // dealer's to the right of the first six, the user's lower down.
            {"gameplay_cardShowMode_Dealer_row", "149,0"},
            {"gameplay_cardShowMode_User_row", "0,-44"},
            // Result overlay.
            {"win_losepage_bg_desk", "400,240"},
            {"win_today_chips_number", "400,335"},
            {"win_losepage_unit", "400,335"},
            {"win_losepage_symbol", "250,335"},
            {"win_today_result_icon", "300,225"},
            {"win_today_result_number", "490,225"},
            {"win_losepage_btn_music", "160,400"},
            {"win_losepage_btn_off", "650,405"},
            // Win shine, reshuffle.
            {"win_shine_bg", "400,240"},
            {"win_shine_bg_shine", "400,285"},
            {"win_shine_icon", "400,285"},
            {"win_shine_words", "400,150"},
            {"shuffle_bg", "400,240"},
            {"shuffle_center", "400,250"},
            // Achievements screen.
            {"achievements_bg_desk", "400,240"},
            {"achievements_bg_mask", "400,450"},
            {"achievements_btn_back", "45,440"},
            {"achievements_icon_x", "80,0"},
            {"achievements_layer_won_icon", "30,0"},
            {"achievements_layer_precent_num", "70,0"},
            {"achievements_layer_precent_icon", "110,0"},
            {"achievements_each_layer_pos", "0,0"},
            // Exit confirmation.
            {"quit_default_game", "400,300"},
            {"quit_btn_try", "400,195"},
            {"quit_btn_exit", "290,110"},
            {"quit_btn_cancel", "510,110"},
            // Unlock popup, broke screen.
            {"unlock_bg_desk", "400,240"},
            {"unlock_minbet", "428,128"},
            {"unlock_shine_lock", "400,265"},
            {"btn_shopping_cart", "720,410"},
        };
        const int xs[] = {190, 310, 430, 550};
        for (int i = 0; i < 4; ++i) {
            v.push_back({"win_history_result" + std::to_string(i + 1) + "_icon", pt(xs[i], 120)});
            v.push_back({"win_history_result" + std::to_string(i + 1) + "_number", pt(xs[i], 78)});
        }
        for (int i = 0; i < 6; ++i) {
            // Each slot lies just far enough to the right of the one before that, turned
            // as its slot turns it, the card does not reach over the corner index (rank and
            // suit) of any card beneath it. The hand being played lies on the right, a split
            // hand aside on the left, the dealer's hand above them.
            const int dealerX[6] = {290, 317, 342, 373, 391, 409};
            const int userX[6] = {400, 432, 446, 492, 510, 528};
            v.push_back({"gameplay_cardShowMode_Dealer_" + std::to_string(i), pt(dealerX[i], 365)});
            v.push_back({"gameplay_cardShowMode_User_" + std::to_string(i), pt(userX[i], 228)});
        }
        for (int n = 0; n < 7; ++n)
            v.push_back({std::string("map_") + kCasinoWords[n] + "_pot",
                         pt(kMapMarkers[n][0], kMapMarkers[n][1] + 50)});
        std::string ys;
        for (int y : achievementRowY()) ys += (ys.empty() ? "" : ",") + std::to_string(y);
        v.push_back({"achievements_items_y_array", ys});
        return v;
    }();
    return p;
}

}  // namespace assetgen
