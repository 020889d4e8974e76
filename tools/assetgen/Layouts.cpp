// The screen layouts, in the engine's layout text format. Each entry lists the members and
// selectors its owner binds, so the catalogue test can check the written file.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Catalogue.h"

namespace assetgen {

namespace {

std::vector<LayoutMember> items(std::initializer_list<const char*> names, const char* type) {
    std::vector<LayoutMember> v;
    for (const char* n : names) v.push_back({n, type});
    return v;
}

std::vector<LayoutMember> join(std::vector<std::vector<LayoutMember>> parts) {
    std::vector<LayoutMember> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

LayoutSpec mainScene() {
    LayoutSpec l;
    l.file = "ccb/mainScene.ccbi";
    l.rootClass = "BJKMainScene";
    l.atlases = {"homepage.plist", "homepageGetChips.plist"};
    l.members = join({items({"chipsLabel", "numberGiftsLabel"}, "LabelBMFont"),
                      items({"chipsFlashSprite", "numberGiftsSprite"}, "Sprite"),
                      items({"playItem", "statisticsItem", "trainingItem", "getChipsItem",
                             "helpItem", "moreGamesItem", "rateItem", "musicItem", "shoppingItem"},
                            "MenuItemImage")});
    l.selectors = {"playPress",     "statisticsPress", "trainingPress",
                   "getChipsPress", "helpPress",       "moreGamesPress",
                   "ratePress",     "musicPress",      "shoppingPress"};
    l.text = R"(layout 1
Layer class=BJKMainScene
  Sprite file=ui/home_bg.png pos=400,240
  Sprite frame=homepage_title_normal pos=400,355
  Sprite frame=homepage_chips_bg_normal pos=135,440
  LabelBMFont member=chipsLabel font=BRUSHSCI28.fnt text="0" pos=135,440
  Menu
    MenuItemImage member=playItem normal=homepage_btn_play_normal selected=homepage_btn_play_selected selector=playPress pos=400,245
    MenuItemImage member=trainingItem normal=homepage_btn_training_normal selected=homepage_btn_training_selected selector=trainingPress pos=400,170
    MenuItemImage member=statisticsItem normal=homepage_btn_statistics_normal selected=homepage_btn_statistics_selected selector=statisticsPress pos=400,95
    MenuItemImage member=getChipsItem normal=homepage_btn_getchips_normal selected=homepage_btn_getchips_selected selector=getChipsPress pos=340,440
    MenuItemImage member=helpItem normal=homepage_btn_help_normal selected=homepage_btn_help_selected selector=helpPress pos=50,40
    MenuItemImage member=moreGamesItem normal=homepage_btn_more_normal selected=homepage_btn_more_selected selector=moreGamesPress pos=130,40
    MenuItemImage member=rateItem normal=homepage_btn_rate_normal selected=homepage_btn_rate_selected selector=ratePress pos=210,40
    MenuItemImage member=musicItem normal=homepage_btn_music_normal selected=homepage_btn_music_selected selector=musicPress pos=750,40
    MenuItemImage member=shoppingItem normal=homepage_btn_shop_normal selected=homepage_btn_shop_selected selector=shoppingPress pos=745,430
  Sprite member=chipsFlashSprite frame=homepage_flash_getchips1_normal pos=420,452
  Sprite member=numberGiftsSprite frame=homepage_gift_badge_normal pos=772,458 visible=false
  LabelBMFont member=numberGiftsLabel font=Cambria18.fnt text="0" pos=772,458 visible=false
)";
    return l;
}

LayoutSpec helpScene() {
    LayoutSpec l;
    l.file = "ccb/helpScene.ccbi";
    l.rootClass = "BJKHelpScene";
    l.atlases = {"homepage.plist"};
    l.members = {{"scrolllayer", "ScrollView"},
                 {"versionLabel", "LabelBMFont"},
                 {"backItem", "MenuItemImage"},
                 {"helpTiplayer", "Layer"}};
    l.selectors = {"backPress"};
    l.text = R"(layout 1
Layer class=BJKHelpScene
  Sprite file=ui/panel_bg.png pos=400,240
  ScrollView member=scrolllayer pos=20,0 viewSize=760,480 contentSize=760,1440
    Sprite file=ui/help_page1.png pos=380,1200
    Sprite file=ui/help_page2.png pos=380,720
    Sprite file=ui/help_page3.png pos=380,240
    LabelBMFont member=versionLabel font=BOOKOSB15.fnt text="V" pos=714,30
  Menu
    MenuItemImage member=backItem normal=common_btn_back_normal selected=common_btn_back_selected selector=backPress pos=40,440
  Layer member=helpTiplayer
    LayerColor color=0,0,0,150
    Sprite file=ui/help_tip.png pos=400,240
)";
    return l;
}

LayoutSpec statisticsScene() {
    LayoutSpec l;
    l.file = "ccb/StatisticsScene.ccbi";
    l.rootClass = "BJKStatisticsScene";
    l.atlases = {"homepage.plist"};
    l.members =
        items({"achievementsItem", "statsItem", "richestItem", "backItem"}, "MenuItemImage");
    l.selectors = {"achievementsPress", "statsPress", "richestPress", "backPress"};
    l.text = R"(layout 1
Layer class=BJKStatisticsScene
  Sprite file=ui/panel_bg.png pos=400,240
  LabelBMFont font=BRUSHSCI34.fnt text="STATISTICS" pos=400,420
  Menu
    MenuItemImage member=achievementsItem normal=statistics_btn_achievements_normal selected=statistics_btn_achievements_selected selector=achievementsPress pos=400,300
    MenuItemImage member=statsItem normal=statistics_btn_stats_normal selected=statistics_btn_stats_selected selector=statsPress pos=400,210
    MenuItemImage member=richestItem normal=statistics_btn_richest_normal selected=statistics_btn_richest_selected selector=richestPress pos=400,120
    MenuItemImage member=backItem normal=common_btn_back_normal selected=common_btn_back_selected selector=backPress pos=40,440
)";
    return l;
}

LayoutSpec statsScene() {
    LayoutSpec l;
    l.file = "ccb/StatsScene.ccbi";
    l.rootClass = "BJKGameStatsScene";
    l.atlases = {"homepage.plist"};
    const char* rows[][2] = {{"Played", "PlayedLabel"},
                             {"Won", "WonLabel"},
                             {"Win rate", "PercentLabel"},
                             {"Chips won", "CoinsWonLabel"},
                             {"Blackjacks", "BlackJackLabel"}};
    std::string text = R"(layout 1
Layer class=BJKGameStatsScene
  Sprite file=ui/panel_bg.png pos=400,240
  Sprite file=ui/panel_box.png pos=400,225
  LabelBMFont font=BRUSHSCI34.fnt text="GAME STATS" pos=400,440
  LabelBMFont font=BRUSHSCI28.fnt text="Today" pos=455,370
  LabelBMFont font=BRUSHSCI28.fnt text="All time" pos=615,370
)";
    for (int i = 0; i < 5; ++i) {
        const int y = 310 - 55 * i;
        text += std::string("  LabelBMFont font=BRUSHSCI28.fnt text=\"") + rows[i][0] +
                "\" anchor=0,0.5 pos=140," + std::to_string(y) + "\n";
        for (const char* when : {"today", "history"}) {
            const std::string name = std::string(when) + rows[i][1];
            l.members.push_back({name, "LabelBMFont"});
            text += "  LabelBMFont member=" + name +
                    " font=BRUSHSCI28.fnt text=\"0\" pos=" + (when[0] == 't' ? "455," : "615,") +
                    std::to_string(y) + "\n";
        }
    }
    text += R"(  Menu
    MenuItemImage member=backItem normal=common_btn_back_normal selected=common_btn_back_selected selector=backPress pos=40,440
)";
    l.members.push_back({"backItem", "MenuItemImage"});
    l.selectors = {"backPress"};
    l.text = text;
    return l;
}

LayoutSpec richestScene() {
    LayoutSpec l;
    l.file = "ccb/RichestScene.ccbi";
    l.rootClass = "BJKRichestScene";
    l.atlases = {"homepage.plist"};
    l.members = {{"richestChipsLabel", "LabelBMFont"}, {"statisticsItem", "MenuItemImage"}};
    l.selectors = {"statisticsPress"};
    l.text = R"(layout 1
Layer class=BJKRichestScene
  Sprite file=ui/panel_bg.png pos=400,240
  Sprite file=ui/panel_box.png pos=400,225
  LabelBMFont font=BRUSHSCI34.fnt text="RICHEST" pos=400,440
  LabelBMFont font=BRUSHSCI28.fnt text="Most chips ever held" pos=400,300
  LabelBMFont member=richestChipsLabel font=BRUSHSCI34.fnt text="0" pos=400,220 scale=1.6
  Menu
    MenuItemImage member=statisticsItem normal=common_btn_back_normal selected=common_btn_back_selected selector=statisticsPress pos=40,440
)";
    return l;
}

LayoutSpec brokeLayer() {
    LayoutSpec l;
    l.file = "ccb/brokeLayer.ccbi";
    l.rootClass = "BJKBrokeLayer";
    l.atlases = {"homepage.plist"};
    l.members = join(
        {items({"timeLabel"}, "LabelBMFont"),
         items({"buyChipsItem", "moreGameItem", "trainingItem", "backItem"}, "MenuItemImage")});
    l.selectors = {"buyChipsPress", "moreGamePress", "trainingPress", "backPress"};
    l.text = R"(layout 1
Layer class=BJKBrokeLayer
  Sprite file=ui/broke_bg.png pos=400,240
  LabelBMFont font=BRUSHSCI34.fnt text="OUT OF CHIPS" pos=400,420
  LabelBMFont member=timeLabel font=BRUSHSCI34.fnt text="100 FREE CHIPS IN 59:46" pos=400,330
  Menu
    MenuItemImage member=buyChipsItem normal=broke_btn_buychips_normal selected=broke_btn_buychips_selected selector=buyChipsPress pos=400,225
    MenuItemImage member=trainingItem normal=broke_btn_training_normal selected=broke_btn_training_selected selector=trainingPress pos=400,150
    MenuItemImage member=moreGameItem normal=broke_btn_moregame_normal selected=broke_btn_moregame_selected selector=moreGamePress pos=400,75
    MenuItemImage member=backItem normal=common_btn_back_normal selected=common_btn_back_selected selector=backPress pos=40,440
)";
    return l;
}

LayoutSpec trainingHitLayer() {
    LayoutSpec l;
    l.file = "ccb/trainingHitLayer.ccbi";
    l.rootClass = "BJKTrainingHintLayer";
    l.atlases = {"trainingHitAndClose.plist"};
    l.members = {{"hintLabel", "LabelBMFont"}};
    l.text = R"(layout 1
Layer class=BJKTrainingHintLayer
  LayerColor color=0,0,0,120
  Sprite frame=trainingpage_hint_bg_normal pos=400,260
  LabelBMFont font=BRUSHSCI19.fnt text="Basic strategy says" pos=400,305
  LabelBMFont member=hintLabel font=BRUSHSCI34.fnt text="Hit" pos=400,245 scale=1.3
  LabelBMFont font=BOOKOSB15.fnt text="Tap anywhere to close" pos=400,207
)";
    return l;
}

LayoutSpec trainingCloseLayer() {
    LayoutSpec l;
    l.file = "ccb/trainingCloseLayer.ccbi";
    l.rootClass = "BJKTrainingCloseLayer";
    l.atlases = {"trainingHitAndClose.plist", "trainCupIcon.plist"};
    l.members = join(
        {items({"trainBgSprite", "trainWonSprite"}, "Sprite"),
         items({"playedLabel", "wonLabel", "wonProbabilityLabel", "blackjackLabel", "verdictLabel"},
               "LabelBMFont"),
         items({"backItem", "okItem"}, "MenuItemImage")});
    l.selectors = {"backPress", "okPress"};
    l.text = R"(layout 1
Layer class=BJKTrainingCloseLayer
  Sprite file=ui/panel_bg.png pos=400,240
  LabelBMFont font=BRUSHSCI34.fnt text="TRAINING OVER" pos=400,448
  Sprite member=trainBgSprite frame=trainingpage_bg_box_normal pos=400,220
  Sprite member=trainWonSprite frame=trainingpage_icon_cup_normal pos=640,370
  LabelBMFont member=verdictLabel font=BRUSHSCI34.fnt text="YOU WON" pos=400,380
  LabelBMFont font=BRUSHSCI28.fnt text="Hands played" anchor=0,0.5 pos=200,335
  LabelBMFont font=BRUSHSCI28.fnt text="Hands won" anchor=0,0.5 pos=200,285
  LabelBMFont font=BRUSHSCI28.fnt text="Win rate" anchor=0,0.5 pos=200,235
  LabelBMFont font=BRUSHSCI28.fnt text="Blackjacks" anchor=0,0.5 pos=200,185
  LabelBMFont member=playedLabel font=BRUSHSCI28.fnt text="0" pos=520,335
  LabelBMFont member=wonLabel font=BRUSHSCI28.fnt text="0" pos=520,285
  LabelBMFont member=wonProbabilityLabel font=BRUSHSCI28.fnt text="0%" pos=520,235
  LabelBMFont member=blackjackLabel font=BRUSHSCI28.fnt text="0" pos=520,185
  Menu
    MenuItemImage member=okItem normal=trainingpage_btn_ok_normal selected=trainingpage_btn_ok_selected selector=okPress pos=510,85
    MenuItemImage member=backItem normal=trainingpage_btn_back_normal selected=trainingpage_btn_back_selected selector=backPress pos=290,85
)";
    return l;
}

// The map: markers, name plates below them, roads between neighbours, the pot and the
// lock panel. Built in code so each road runs exactly between its two markers.
LayoutSpec mapScene() {
    static const char* const ids[] = {"mirage",      "caesarsPalace", "treasureIsland", "hardRock",
                                      "mandalayBay", "palms",         "bellagio"};
    static const char* const words[] = {"themirage", "caesarspalace", "treasureisland", "hardrock",
                                        "mandalay",  "thepalms",      "bellagio"};
    LayoutSpec l;
    l.file = "ccb/mapScene.ccbi";
    l.rootClass = "BJKMapScene";
    l.atlases = {"mapItem.plist"};
    std::string t = "layout 1\nLayer class=BJKMapScene\n  Sprite file=ui/map_bg.png pos=400,240\n";
    for (int n = 1; n <= 6; ++n) {
        const double x0 = kMapMarkers[n - 1][0], y0 = kMapMarkers[n - 1][1];
        const double x1 = kMapMarkers[n][0], y1 = kMapMarkers[n][1];
        // Rotation is clockwise on screen; y grows upwards.
        const double deg = -std::atan2(y1 - y0, x1 - x0) * 180.0 / M_PI;
        char buf[200];
        std::snprintf(
            buf, sizeof buf,
            "  Sprite member=road%dSprite frame=map_roda%d_normal pos=%d,%d rotation=%.1f\n", n, n,
            static_cast<int>(std::lround((x0 + x1) / 2)),
            static_cast<int>(std::lround((y0 + y1) / 2)), deg);
        t += buf;
        l.members.push_back({"road" + std::to_string(n) + "Sprite", "Sprite"});
    }
    t += "  Menu\n";
    for (int n = 0; n < 7; ++n) {
        const std::string id = ids[n];
        const int x = kMapMarkers[n][0], y = kMapMarkers[n][1];
        t += "    MenuItemImage member=" + id +
             "Item normal=map_point_lock_normal selected=map_point_lock_normal selector=" + id +
             "Press pos=" + std::to_string(x) + "," + std::to_string(y) + "\n";
        t += "    MenuItemImage member=" + id + "WordItem normal=map_word_" + words[n] +
             "_normal selected=map_word_" + words[n] + "_selected selector=" + id +
             "Press pos=" + std::to_string(x) + "," + std::to_string(y - 45) + "\n";
        l.members.push_back({id + "Item", "MenuItemImage"});
        l.members.push_back({id + "WordItem", "MenuItemImage"});
        l.selectors.push_back(id + "Press");
    }
    t += "    MenuItemImage member=potSprite normal=map_pot_normal selected=map_pot_normal "
         "selector=potSpritePress pos=" +
         std::to_string(kMapMarkers[0][0]) + "," + std::to_string(kMapMarkers[0][1] + 50) + "\n";
    t += "    MenuItemImage member=backItem normal=map_btn_back_normal "
         "selected=map_btn_back_selected selector=backPress pos=40,440\n";
    t += R"(  Layer member=lockLayer z=10 visible=false
    LayerColor color=0,0,0,140
    Sprite member=lockBgSprite frame=map_box_bg_1_normal pos=400,240
    Sprite member=lockLevelBgSprite frame=map_box_desk1_normal pos=290,285
    LabelBMFont member=lockLevelwordLabel font=BRUSHSCI28.fnt text="Caesars Palace" pos=400,362
    LabelBMFont font=BOOKOSB15.fnt text="Unlocks at" anchor=1,0.5 pos=390,200
    LabelBMFont member=unLockChipsLabel font=BRUSHSCI19.fnt text="0" anchor=0,0.5 pos=410,200
    LabelBMFont font=BOOKOSB15.fnt text="Minimum bet" anchor=1,0.5 pos=390,170
    LabelBMFont member=minBetLabel font=BRUSHSCI19.fnt text="$0" anchor=0,0.5 pos=410,170
    Menu
      MenuItemImage member=lockLayerOKItem normal=map_btn_ok_normal selected=map_btn_ok_selected selector=lockLayerOKPress pos=400,115
)";
    l.members.push_back({"potSprite", "MenuItemImage"});
    l.members.push_back({"backItem", "MenuItemImage"});
    l.members.push_back({"lockLayer", "Layer"});
    l.members.push_back({"lockBgSprite", "Sprite"});
    l.members.push_back({"lockLevelBgSprite", "Sprite"});
    l.members.push_back({"lockLevelwordLabel", "LabelBMFont"});
    l.members.push_back({"unLockChipsLabel", "LabelBMFont"});
    l.members.push_back({"minBetLabel", "LabelBMFont"});
    l.members.push_back({"lockLayerOKItem", "MenuItemImage"});
    l.selectors.push_back("backPress");
    l.selectors.push_back("potSpritePress");
    l.selectors.push_back("lockLayerOKPress");
    l.text = t;
    return l;
}

}  // namespace

const std::vector<LayoutSpec>& layouts() {
    static const std::vector<LayoutSpec> l = {
        mainScene(),    mapScene(),   helpScene(),        statisticsScene(),   statsScene(),
        richestScene(), brokeLayer(), trainingHitLayer(), trainingCloseLayer()};
    return l;
}

}  // namespace assetgen
