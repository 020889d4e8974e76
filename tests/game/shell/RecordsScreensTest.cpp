// The statistics hub and the screens behind it on the real asset pack: what each shows for
// a crafted record, the way back from each, and layouts or tables that lack a part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BJKAchievementScene.h"
#include "BJKGameStatsScene.h"
#include "BJKRichestScene.h"
#include "BJKStatisticsScene.h"
#include "BJKTrainingCloseLayer.h"
#include "BJKTrainingHintLayer.h"
#include "GameAchievement.h"
#include "RecommendLayer.h"
#include "ResourceManager.h"
#include "SceneFlow.h"
#include "ScreenTestSupport.h"
#include "ShellScreens.h"
#include "TestApplication.h"
#include "TextUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Plist.h"

namespace {

using screenTest::text;

template <class T>
T* onScreen() {
    return ShellScreens::find<T>();
}

// The launched game on the home menu.
class RecordsScreens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(s_.toHome(), nullptr); }

    GameStatistics* statistics() { return s_.statistics(); }
    void frame() { s_.frame(); }
    void tap(eng::Node* item) { s_.tapNode(item); }
    void backKey() { s_.backKey(); }
    int clicks() const { return screenTest::clicks(app_.audio); }

    ShellScreens s_;
    TestApplication& app_ = s_.app();
};

TEST_F(RecordsScreens, HubLeadsToEachScreenAndEachLeadsBack) {
    tap(onScreen<BJKMainScene>()->getstatisticsItem());
    BJKStatisticsScene* hub = onScreen<BJKStatisticsScene>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->getbackItem(), nullptr);
    EXPECT_EQ(app_.getisShowAdMobPos(), ADMOD_POS_4);
    // The hub holds the cross-promotion slot while it is on screen.
    ASSERT_NE(app_.getRecommendLayer(), nullptr);
    EXPECT_EQ(app_.getRecommendLayer()->getTargetNode(), hub->getParent());
    frame();
    TableScreens::screenshot("statistics-hub");

    struct Way {
        const char* name;
        std::function<eng::MenuItemImage*(BJKStatisticsScene*)> item;
        std::function<bool()> arrived;
        std::function<eng::Node*()> backButton;
    } ways[] = {
        {"stats", [](BJKStatisticsScene* h) { return h->getstatsItem(); },
         [] { return onScreen<BJKGameStatsScene>() != nullptr; },
         [] { return onScreen<BJKGameStatsScene>()->getbackItem(); }},
        {"richest", [](BJKStatisticsScene* h) { return h->getrichestItem(); },
         [] { return onScreen<BJKRichestScene>() != nullptr; },
         [] { return onScreen<BJKRichestScene>()->getstatisticsItem(); }},
        {"achievements", [](BJKStatisticsScene* h) { return h->getachievementsItem(); },
         [] { return onScreen<BJKAchievementScene>() != nullptr; },
         [] { return onScreen<BJKAchievementScene>()->getbackItem(); }},
    };
    for (const Way& way : ways) {
        for (bool key : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (key ? " back key" : " back button"));
            hub = onScreen<BJKStatisticsScene>();
            ASSERT_NE(hub, nullptr);
            app_.audio.clear();
            tap(way.item(hub));
            ASSERT_TRUE(way.arrived());
            EXPECT_EQ(clicks(), 1);
            EXPECT_EQ(app_.getRecommendLayer()->getTargetNode(), nullptr);
            frame();
            if (key) {
                backKey();
            } else {
                tap(way.backButton());
            }
            EXPECT_NE(onScreen<BJKStatisticsScene>(), nullptr);
            EXPECT_EQ(clicks(), key ? 1 : 2);
            frame();
        }
    }

    // From the hub back home, by the key without a click.
    app_.audio.clear();
    backKey();
    EXPECT_EQ(onScreen<BJKStatisticsScene>(), nullptr);
    EXPECT_NE(onScreen<BJKMainScene>(), nullptr);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(RecordsScreens, StatisticsScreenShowsTheRecord) {
    struct Case {
        const char* name;
        int todayPlayed, todaySplits, todayWon, played, splits, won, cash, cashResult;
        // Hand parts played, as shown.
        int todayParts, parts;
        const char* todayRate;
        const char* rate;
        const char* chipsWon;
    } cases[] = {
        {"no hands", 0, 0, 0, 0, 0, 0, 500, 0, 0, 0, "0%", "0%", "0"},
        {"single precision", 3, 0, 1, 20, 0, 7, 900, 250, 3, 20, "33%", "35%", "250"},
        {"repaired chips won", 1, 0, 1, 40, 0, 25, 1200, 0, 1, 40, "100%", "62%", "700"},
        {"one split hand, both parts won", 1, 1, 2, 1, 1, 2, 600, 100, 2, 2, "100%", "100%", "100"},
        {"a record without split counts", 1, 0, 2, 1, 0, 2, 600, 100, 2, 2, "100%", "100%", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStatistics* s = statistics();
        s->setToday_PlayTimes(c.todayPlayed);
        s->setToday_SplitTimes(c.todaySplits);
        s->setSplitTimes(c.splits);
        s->setToday_Won_Times(c.todayWon);
        s->setCashResultToday(-35);
        s->setToday_BlackJack_Times(2);
        s->setPlayTimes(c.played);
        s->setWon_Times(c.won);
        s->setCash(c.cash);
        s->setCashResult(c.cashResult);
        s->setBlackJack_Times(9);
        sceneFlow::showGameStats();
        BJKGameStatsScene* stats = onScreen<BJKGameStatsScene>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(text(stats->gettodayPlayedLabel()), std::to_string(c.todayParts));
        EXPECT_EQ(text(stats->gettodayWonLabel()), std::to_string(c.todayWon));
        EXPECT_EQ(text(stats->gettodayPercentLabel()), c.todayRate);
        EXPECT_EQ(text(stats->gettodayCoinsWonLabel()), "-35");
        EXPECT_EQ(text(stats->gettodayBlackJackLabel()), "2");
        EXPECT_EQ(text(stats->gethistoryPlayedLabel()), std::to_string(c.parts));
        EXPECT_EQ(text(stats->gethistoryWonLabel()), std::to_string(c.won));
        EXPECT_EQ(text(stats->gethistoryPercentLabel()), c.rate);
        EXPECT_EQ(text(stats->gethistoryCoinsWonLabel()), c.chipsWon);
        EXPECT_EQ(text(stats->gethistoryBlackJackLabel()), "9");
        // The repair stays in the record.
        EXPECT_EQ(std::to_string(s->getCashResult()), c.chipsWon);
    }
    frame();
    TableScreens::screenshot("statistics-stats");
}

TEST_F(RecordsScreens, RichestScreenShowsTheBestCash) {
    statistics()->setBestCash(1234567);
    sceneFlow::showRichest();
    BJKRichestScene* richest = onScreen<BJKRichestScene>();
    ASSERT_NE(richest, nullptr);
    EXPECT_EQ(text(richest->getrichestChipsLabel()), "1234567");
    frame();
    TableScreens::screenshot("statistics-richest");
}

// A record with some badges earned (and shown), some on their way, one reached but not yet
// announced, and the streak badges that fill over 5 and 10.
TEST_F(RecordsScreens, AchievementRowsShowEarnedBadgesAndProgress) {
    GameStatistics* s = statistics();
    s->setBlackJack_Times(20);
    s->setWon_Times(150);
    s->setPushTimes(3);
    s->setStreak_5_Times(1);
    s->setDouble_Times(30);
    s->setPlay_DaysStraightLongestEver(2);
    GameAchievement* shown = app_.getGameAchievement();
    for (int badge : {1, 4, 6, 7}) shown->setBadgeFlag(badge, true);

    sceneFlow::showAchievements();
    BJKAchievementScene* screen = onScreen<BJKAchievementScene>();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int badge;
        bool earned;
        const char* percent;
        float fill;
    } cases[] = {
        {1, true, nullptr, 0},    {2, false, "40%", 0.4f},   {3, false, "4%", 0.04f},
        {4, true, nullptr, 0},    {5, false, "6%", 0.06f},   {6, true, nullptr, 0},
        {7, true, nullptr, 0},    {8, false, "7%", 0.075f},  {10, false, "20%", 0.2f},
        {11, false, "0%", 0},     {14, false, "100%", 1.0f},  // reached, not yet announced
        {15, false, "6%", 0.06f}, {29, false, "40%", 0.4f},  {31, false, "0%", 0.004f},
    };
    eng::Array* rowYs =
        componentByChar(ResourceManager::defaultResourceManager()->getItemsPosArrayStr(
                            "achievements_items_y_array"),
                        ',');
    ASSERT_EQ(rowYs->count(), 31u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge);
        BJKAchItemLayer* row = screen->getitemLayer(c.badge);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getParent(),
                  screen->getpageSprite(BJKAchievementScene::pageOfBadge(c.badge)));
        EXPECT_EQ(row->getContentSize(), eng::Size(90, 20));
        const float y = static_cast<eng::String*>(rowYs->objectAtIndex(c.badge - 1))->floatValue();
        EXPECT_EQ(
            row->getPosition(),
            eng::Point(
                ResourceManager::defaultResourceManager()->getItemPosition("achievements_icon_x").x,
                y));
        EXPECT_EQ(row->getbadgeSprite() != nullptr, c.earned);
        EXPECT_EQ(row->getpercentLabel() == nullptr, c.earned);
        EXPECT_EQ(row->getfillSprite() == nullptr, c.earned);
        if (c.earned) {
            eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance()->spriteFrameByName(
                BJKAchievementScene::badgeScreenFrame(c.badge));
            EXPECT_TRUE(row->getbadgeSprite()->isFrameDisplayed(picture));
            continue;
        }
        EXPECT_EQ(row->getpercentLabel()->getString(), c.percent);
        eng::Sprite* groove = row->getgrooveSprite();
        eng::Sprite* fill = row->getfillSprite();
        EXPECT_FLOAT_EQ(fill->getScaleX(), c.fill);
        EXPECT_FLOAT_EQ(fill->boundingBox().getMinX(), groove->boundingBox().getMinX());
        EXPECT_LE(fill->boundingBox().size.width, groove->boundingBox().size.width + 0.01f);
    }
    // Badges 2 and 3 share their picture; the pages hold 8, 10, 6 and 7 rows.
    EXPECT_STREQ(BJKAchievementScene::badgeScreenFrame(2),
                 BJKAchievementScene::badgeScreenFrame(3));
    const std::size_t rows[] = {8, 10, 6, 7};
    for (int page = 1; page <= 4; ++page) {
        std::size_t n = 0;
        for (eng::Node* child : screen->getpageSprite(page)->getChildren())
            n += dynamic_cast<BJKAchItemLayer*>(child) != nullptr;
        EXPECT_EQ(n, rows[page - 1]) << page;
    }

    // The top of page 1 is in view first; each page is shown in turn by scrolling down.
    eng::ScrollView* view = screen->getscrollView();
    const float pageHeight = screen->getpageSprite(1)->getContentSize().height;
    for (int page = 1; page <= 4; ++page) {
        view->setContentOffset(view->minContainerOffset() + eng::Point(0, pageHeight * (page - 1)));
        frame();
        TableScreens::screenshot("achievements-page" + std::to_string(page));
    }
}

// Pieces the screens look for and do not find: a short row table, layouts with no members.
TEST_F(RecordsScreens, MissingPartsAreLoggedAndLeftOut) {
    std::vector<std::string> logs;
    eng::LogSink previous = eng::setLogSink([&](const std::string& line) { logs.push_back(line); });
    auto logged = [&](const std::string& part) {
        for (const std::string& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    };

    eng::Dictionary* positions = eng::plist::dictionaryFromFile("gameitemposition.plist");
    positions->setObject(eng::String::create("10,20,30"), "achievements_items_y_array");
    ResourceManager::defaultResourceManager()->setItemPositions(positions);
    sceneFlow::showAchievements();
    BJKAchievementScene* screen = onScreen<BJKAchievementScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(logged("achievements_items_y_array"));
    EXPECT_EQ(screen->getitemLayer(3)->getPositionY(), 30);
    EXPECT_EQ(screen->getitemLayer(31)->getPositionY(), 0);

    struct Layout {
        const char* className;
        eng::LayoutReader::Factory loader;
    } layouts[] = {
        {"BJKStatisticsScene", [] { return BJKStatisticsScene::create(); }},
        {"BJKGameStatsScene", [] { return BJKGameStatsScene::create(); }},
        {"BJKRichestScene", [] { return BJKRichestScene::create(); }},
        {"BJKTrainingHintLayer", [] { return BJKTrainingHintLayer::create(); }},
        {"BJKTrainingCloseLayer", [] { return BJKTrainingCloseLayer::create(); }},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.className);
        logs.clear();
        eng::LayoutReader::registerLoader(layout.className, layout.loader);
        eng::Node* root = eng::LayoutReader::readNodeGraphFromString(
            std::string("layout 1\nLayer class=") + layout.className + "\n", nullptr, "bare.ccbi");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(logged("the layout gives no"));
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(root);
        sceneFlow::show(scene);
        frame();
    }
    // The bare statistics screen still repairs and goes back.
    backKey();
    eng::setLogSink(previous);
}

}  // namespace
