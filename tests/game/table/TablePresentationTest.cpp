#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BJKClue.h"
#include "BuildSettings.h"
#include "GameApplication.h"
#include "SiblingApps.h"
#include "TableHarness.h"
#include "TableScreens.h"
#include "TestApplication.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace {

Config* config() {
    return tableServices::config();
}

// Plays one hand to its result overlay: ten and seven against the dealer's nine and ten.
void playToResultOverlay(TableHarness& h) {
    h.stackShoe({10, 7, 9, 10});
    ASSERT_TRUE(h.betAndDeal({1}));
    ASSERT_TRUE(h.stand());
    ASSERT_TRUE(h.runUntil([&] { return h.table()->getisResultLayerShown(); }));
}

TEST(TablePresentation, FirstTouchOnFirstRunClosesHelpAndReachesTheSeat) {
    TableHarness h;
    ASSERT_TRUE(h.waitForBetting());
    GameStatistics::saveCurrentGameStatistics("fistTimeRun", "");
    h.table()->addHelpLayer();
    ASSERT_TRUE(h.table()->getisHelpShown());
    ASSERT_NE(h.table()->gethelpSprite(), nullptr);
    EXPECT_EQ(h.table()->gethelpSprite()->getZOrder(), 9999);
    EXPECT_EQ(config()->getCurrentLayer(), 6);

    // The same touch closes the help and bets the chip it lands on.
    EXPECT_TRUE(h.betChip(1));
    EXPECT_FALSE(h.table()->getisHelpShown());
    EXPECT_EQ(h.table()->gethelpSprite(), nullptr);
    EXPECT_EQ(config()->getCurrentLayer(), 3);
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("fistTimeRun")->getString(), "notFirst");

    // Later runs open without it.
    h.table()->addHelpLayer();
    EXPECT_FALSE(h.table()->getisHelpShown());
}

TEST(TablePresentation, TouchesWhileTheResultOverlayIsUp) {
    TableHarness h;
    playToResultOverlay(h);
    BJKGamePlayScene* table = h.table();
    ASSERT_NE(table->getresultLayer(), nullptr);
    EXPECT_EQ(config()->getCurrentLayer(), 5);
    const eng::Point at(700, 300);

    EXPECT_FALSE(table->touchBegan(at));
    table->touchMoved(at);
    EXPECT_EQ(table->getinputState(), nullptr);
    EXPECT_TRUE(table->getisResultLayerShown());

    table->touchEnded(at);
    EXPECT_FALSE(table->getisResultLayerShown());
    EXPECT_EQ(table->getresultLayer(), nullptr);
    EXPECT_TRUE(h.user()->getisResultConfirm());
    ASSERT_NE(table->getinputState(), nullptr);
    EXPECT_EQ(table->getinputState()->gettouchPhase(), 3);
    EXPECT_EQ(config()->getCurrentLayer(), 3);
}

TEST(TablePresentation, ATapAnywhereClosesTheResultOverlayAndTheHandGoesOn) {
    TableHarness h;
    playToResultOverlay(h);
    h.tap(eng::Point(700, 300));
    EXPECT_FALSE(h.table()->getisResultLayerShown());
    EXPECT_TRUE(h.waitForBetting());
}

TEST(TablePresentation, BackKeyActsOnTheLayerInFront) {
    TableHarness h;
    BJKGamePlayScene* table = h.table();
    eng::TouchDispatcher* keys = eng::Director::getInstance()->getTouchDispatcher();

    GameStatistics::saveCurrentGameStatistics("fistTimeRun", "");
    table->addHelpLayer();
    keys->backKey();
    EXPECT_FALSE(table->getisHelpShown());
    EXPECT_EQ(config()->getCurrentLayer(), 3);

    eng::Node* unlock = eng::Node::create();
    table->addChild(unlock);
    table->setunLockLayer(unlock);
    table->setisUnLockShow(true);
    table->setisShowLayer(true);
    config()->setCurrentLayer(4);
    keys->backKey();
    EXPECT_EQ(unlock->getParent(), nullptr);
    EXPECT_FALSE(table->getisUnLockShow());
    EXPECT_FALSE(table->getisShowLayer());
    EXPECT_TRUE(table->getbackItem()->isEnabled());
    EXPECT_EQ(config()->getCurrentLayer(), 3);

    config()->setCurrentLayer(15);
    keys->backKey();
    EXPECT_EQ(config()->getCurrentLayer(), 3);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), table->getParent());

    playToResultOverlay(h);
    keys->backKey();
    EXPECT_FALSE(table->getisResultLayerShown());
    EXPECT_TRUE(h.user()->getisResultConfirm());
    EXPECT_EQ(config()->getCurrentLayer(), 3);
}

TEST(TablePresentation, MenusFollowTheEnableSwitch) {
    for (GAME_MODE_INDEX mode : {GAME_MODE_NORMAL, GAME_MODE_TRAINING}) {
        TableHarness h(mode);
        BJKGamePlayScene* table = h.table();
        const bool training = mode == GAME_MODE_TRAINING;
        EXPECT_EQ(table->gethintItem() != nullptr, training);
        EXPECT_EQ(table->getcashLabel() == nullptr, training);
        EXPECT_EQ(table->getcardGauge_Arr()->count(), training ? 0u : 10u);
        table->setMenuEnable(false);
        for (eng::Node* item : table->getgameMenu()->getChildren())
            EXPECT_FALSE(static_cast<eng::MenuItem*>(item)->isEnabled());
        // A touch on a chip does nothing while the menus are off.
        auto* chip = static_cast<BJKChip*>(h.user()->getchips_UserCashList_Stack()->lastObject());
        ASSERT_TRUE(h.waitForBetting());
        h.tap(chip->getposition_Now());
        EXPECT_EQ(h.user()->getchips_UserCashDownList()->count(), 0u);
        table->setMenuEnable(true);
        for (eng::Node* item : table->getgameMenu()->getChildren())
            EXPECT_TRUE(static_cast<eng::MenuItem*>(item)->isEnabled());
    }
}

TEST(TablePresentation, CrossPromotionButtonsOpenTheirStorePages) {
    TestApplication app;
    TableHarness h;
    std::vector<eng::Button*> buttons;
    for (eng::Node* child : h.table()->getChildren()) {
        if (auto* button = dynamic_cast<eng::Button*>(child)) buttons.push_back(button);
    }
    ASSERT_EQ(buttons.size(), 4u);
    app.host.clearCalls();
    for (int i = 0; i < 4; ++i) {
        eng::Button* button = buttons[static_cast<std::size_t>(i)];
        EXPECT_EQ(button->getTag(), static_cast<int>(kSiblingApps[i].storeId));
        EXPECT_EQ(button->getPosition(), eng::Point(760.0f - 80 * i, 440));
        EXPECT_FLOAT_EQ(button->getScale(), 0.4f);
        EXPECT_EQ(button->getZOrder(), 200);
        h.table()->buttonTouchEventListener(button, eng::Button::TouchEventType::BEGAN);
        h.table()->buttonTouchEventListener(button, eng::Button::TouchEventType::ENDED);
    }
    // Each button asks the host for its own app's store page.
    std::vector<std::string> expected;
    for (const SiblingApp& sibling : kSiblingApps)
        expected.push_back(std::string("setRecommend ") + BJ_STORE_PAGE_PREFIX + sibling.packageId);
    EXPECT_EQ(app.host.calls(), expected);
}

TEST(TablePresentation, AdvertNotificationsRecordTheTime) {
    eng::SettableClock clock({1425729600, 0});
    eng::Clock::setShared(&clock);
    {
        TableHarness h;
        for (const char* name : {"KEYINTERMOBOPEN", "KEYINTERMOBCLOSE"}) {
            clock.advanceMicroseconds(60 * 1000000LL);
            eng::NotificationCenter::getInstance()->postNotification(name);
            EXPECT_EQ(h.table()->getlastInterAdTime(), clock.now().seconds) << name;
        }
    }
    eng::Clock::setShared(nullptr);
}

// Opening the table sets the banner slot by casino and stops the menu music.
TEST(TablePresentation, OpeningSetsTheBannerSlotAndStopsTheMenuMusic) {
    TestApplication app;
    app.setisMusicOn(true);
    TableHarness h;
    eng::RecordingAudioEngine audio;
    eng::AudioEngine::setShared(&audio);
    const std::pair<int, ADMOD_POS_INDEX> cases[] = {
        {1, ADMOD_POS_5}, {5, ADMOD_POS_5}, {6, ADMOD_POS_0}, {7, ADMOD_POS_0}};
    for (const auto& [desk, slot] : cases) {
        app.showOrCloseAdMob(true, desk >= 6 ? ADMOD_POS_5 : ADMOD_POS_0);
        app.getGameStatistics()->setCurSelectedDesk(static_cast<MAP_LEVEL_INDEX>(desk));
        audio.clear();
        eng::RefPtr<BJKGamePlayScene> table(BJKGamePlayScene::create());
        EXPECT_EQ(app.getisShowAdMobPos(), slot) << desk;
        EXPECT_FALSE(app.getisAdMobShown());
        int stops = 0;
        for (const std::string& call : audio.calls()) stops += call == "stopBackgroundMusic";
        EXPECT_EQ(stops, 1) << desk;
    }
    eng::AudioEngine::setShared(nullptr);
}

TEST(TablePresentation, MusicButtonSwitchesTheApplicationsMusic) {
    TestApplication app;
    TableHarness h;
    h.table()->musicPress(nullptr);
    EXPECT_FALSE(app.getisMusicOn());
    h.table()->musicPress(nullptr);
    EXPECT_TRUE(app.getisMusicOn());
}

// The first-play help on the real pictures: it shows each control as the table draws it.
TEST(TablePresentationScreens, FirstPlayHelp) {
    TableScreens t;
    GameStatistics::saveCurrentGameStatistics("fistTimeRun", "");
    t.table()->addHelpLayer();
    t.frame();
    ASSERT_TRUE(t.table()->getisHelpShown());
    eng::Image image = t.screenshot("table-help");
    // The panel darkens the table around it.
    eng::Color4B corner = image.getPixel(790, 240);
    EXPECT_LT(corner.g, 80);
    t.tap(eng::Point(400, 240));
    EXPECT_FALSE(t.table()->getisHelpShown());
}

// The felt, money box and shoe by casino, on the real pictures.
TEST(TablePresentationScreens, EachCasinoHasItsFelt) {
    struct Case {
        GAME_MODE_INDEX mode;
        int desk;
        const char* felt;
        const char* screenshot;
    };
    const Case cases[] = {
        {GAME_MODE_NORMAL, 1, "gamepage_bg_desk0_normal", "table-casino1"},
        {GAME_MODE_NORMAL, 2, "gamepage_bg_desk1_normal", "table-casino2"},
        {GAME_MODE_NORMAL, 3, "gamepage_bg_desk2_normal", "table-casino3"},
        {GAME_MODE_NORMAL, 4, "gamepage_bg_desk3_normal", "table-casino4"},
        {GAME_MODE_NORMAL, 5, "gamepage_bg_desk4_normal", "table-casino5"},
        {GAME_MODE_NORMAL, 6, "gamepage_bg_desk5_normal", "table-casino6"},
        {GAME_MODE_NORMAL, 7, "gamepage_bg_desk6_normal", "table-casino7"},
        {GAME_MODE_NORMAL, 9, "gamepage_bg_desk0_normal", nullptr},
        {GAME_MODE_TRAINING, 1, "trainingpage_bg_desk_normal", "table-training"},
    };
    eng::Color4B feltPixels[2];
    for (const Case& c : cases) {
        TableScreens t(c.mode, c.desk);
        eng::Sprite* felt = nullptr;
        for (eng::Node* child : t.table()->getChildren()) {
            if (child->getZOrder() == -1) felt = dynamic_cast<eng::Sprite*>(child);
        }
        ASSERT_NE(felt, nullptr);
        EXPECT_TRUE(
            felt->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->spriteFrameByName(c.felt)))
            << c.desk;
        if (!c.screenshot) continue;
        ASSERT_TRUE(t.runUntil([&] { return t.user()->isSteady(); }));
        eng::Image image = t.screenshot(c.screenshot);
        // Bare felt between the words and the bet spot.
        if (c.mode == GAME_MODE_NORMAL && (c.desk == 1 || c.desk == 7)) {
            feltPixels[c.desk == 1 ? 0 : 1] = image.getPixel(650, 250);
        }
        if (c.mode == GAME_MODE_NORMAL) {
            // The shoe's gauge and count, and the money box with the cash.
            EXPECT_EQ(t.table()->getshoeCountLabel()->getString(), "312");
            EXPECT_EQ(t.table()->getcashLabel()->getString(), "500");
            // The cash sits in the middle of the money box.
            EXPECT_EQ(t.table()->getcashLabel()->getPosition(), eng::Point(100, 25));
        } else {
            // No money box: the run's chips and its goal are written on the rail.
            eng::LabelTTF* goal = nullptr;
            for (eng::Node* child : t.table()->getChildren()) {
                if (child->getName() == "trainingGoal") goal = dynamic_cast<eng::LabelTTF*>(child);
            }
            ASSERT_NE(goal, nullptr);
            EXPECT_EQ(goal->getString(), "5 CHIPS  -  REACH 20 CHIPS TO WIN");
        }
    }
    // Casino 1's felt is green, casino 7's is not.
    EXPECT_GT(feltPixels[0].g, feltPixels[0].r + 20);
    EXPECT_LT(feltPixels[1].g, feltPixels[1].r + 20);
}

}  // namespace

namespace {

// The back button and the back key leave the table for the map (normal play) or the home
// menu (training); the table stops listening once it is off screen.
TEST(TablePresentationScreens, BackLeavesTheTable) {
    for (GAME_MODE_INDEX mode : {GAME_MODE_NORMAL, GAME_MODE_TRAINING}) {
        TableScreens t(mode);
        BJKGamePlayScene* table = t.table();
        eng::Director* director = eng::Director::getInstance();
        table->getgameStatistics()->setCash(1);
        director->getTouchDispatcher()->backKey();
        ASSERT_NE(director->getRunningScene(), table->getParent()) << mode;
        EXPECT_FALSE(table->isRunning());
        if (mode == GAME_MODE_NORMAL) {
            EXPECT_EQ(table->getgameStatistics()->getCash(), 500);
        }
        const int before = table->getlastInterAdTime();
        eng::SettableClock later({before + 1000, 0});
        eng::Clock::setShared(&later);
        eng::NotificationCenter::getInstance()->postNotification("KEYINTERMOBOPEN");
        eng::Clock::setShared(nullptr);
        EXPECT_EQ(table->getlastInterAdTime(), before);
        t.frame();
    }
}

// Cash of many kinds at its casinos, as play leaves it: once tidied, every kind has its own
// stack, and at the centre of each stack's top chip lies no chip of another kind.
TEST(TablePresentationScreens, EveryKindOfChipHasAStackOfItsOwn) {
    const struct {
        int desk;
        std::vector<int> chips;
        const char* name;
    } cases[] = {
        {2,
         {5000, 1000, 1000, 1000, 1000, 500, 500, 100, 100, 100, 100, 50, 25, 25, 1, 1},
         "table-stacks-10502"},
        {1, {1000, 1000, 1000, 500, 100, 100, 100, 25, 1}, "table-stacks-3826"},
        {1, {500, 100, 100, 100, 100, 50, 25, 10, 10}, "table-stacks-995"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableScreens t(GAME_MODE_NORMAL, c.desk);
        BJKGamePlayer* user = t.user();
        ASSERT_TRUE(
            t.runUntil([&] { return t.table()->getisIntialNewHand() && user->isSteady(); }));
        for (eng::Ref* r : *user->getchips_UserCashList_Stack())
            user->removeChipFromTable(static_cast<BJKChip*>(r));
        user->getchips_UserCashList()->removeAllObjects();
        user->getchips_UserCashList_Stack()->removeAllObjects();
        int cash = 0;
        for (int value : c.chips) {
            BJKChip* chip = user->createChip(value, user->getchips_UserCashList_VesselsOut());
            user->getchips_UserCashList()->addObject(chip);
            user->getchips_UserCashList_Stack()->addObject(chip);
            cash += value;
        }
        user->setisChips_UserCashList_Change(true);
        user->chips_Optimize();
        ASSERT_TRUE(
            t.runUntil([&] { return user->isSteady() && user->isChipsRemoveLoseSteady(); }));
        t.frame();
        t.screenshot(c.name);
        EXPECT_EQ(user->getcashAcount(), cash);

        // The last chip of each kind in the stack list is drawn on top of its stack.
        std::map<int, BJKChip*> top;
        for (eng::Ref* r : *user->getchips_UserCashList_Stack()) {
            auto* chip = static_cast<BJKChip*>(r);
            top[chip->getchipValue()] = chip;
        }
        EXPECT_GT(top.size(), 6u);
        for (const auto& [value, chip] : top) {
            SCOPED_TRACE(value);
            EXPECT_GE(chip->getchipVessel(), 0);
            const eng::Point centre = chip->getposition_Now();
            const float radius = chip->getchipSprite()->getContentSize().width / 2;
            for (eng::Ref* r : *user->getchips_UserCashList_Stack()) {
                auto* other = static_cast<BJKChip*>(r);
                if (other->getchipValue() == value) continue;
                EXPECT_GT(other->getposition_Now().distance(centre), radius)
                    << other->getchipValue();
            }
            BJKChip* taken = probes::cashChipTaking(user, centre);
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(taken->getchipValue(), value);
        }
    }
}

// Offered buttons stand clear of the table's other buttons: SPLIT of the promotion buttons,
// DOUBLE of the training hint's bulb.
TEST(TablePresentationScreens, OfferedButtonsStandClearOfTheOthers) {
    {
        TableScreens t;
        t.stackShoe({8, 8, 9, 7});
        ASSERT_TRUE(t.betAndDeal(5));
        BJKClue* split = t.user()->getclue_Split();
        ASSERT_TRUE(t.runUntil([&] { return split->node()->getOpacity() == 255; }));
        t.screenshot("table-split-offered");
        int promotions = 0;
        for (eng::Node* child : t.table()->getChildren()) {
            for (const SiblingApp& sibling : kSiblingApps) {
                if (child->getTag() != static_cast<int>(sibling.storeId)) continue;
                ++promotions;
                EXPECT_FALSE(child->boundingBox().intersectsRect(split->node()->boundingBox()))
                    << sibling.storeId;
            }
        }
        EXPECT_EQ(promotions, kSiblingAppCount);
    }
    {
        TableScreens t(GAME_MODE_TRAINING);
        t.stackShoe({10, 6, 9, 7});
        ASSERT_TRUE(t.betAndDeal(1));
        BJKClue* doubleClue = t.user()->getclue_Double();
        ASSERT_TRUE(t.runUntil([&] { return doubleClue->node()->getOpacity() == 255; }));
        t.screenshot("table-training-double-offered");
        eng::MenuItem* bulb = t.table()->gethintItem();
        ASSERT_NE(bulb, nullptr);
        EXPECT_FALSE(bulb->boundingBox().intersectsRect(doubleClue->node()->boundingBox()));
    }
}

}  // namespace
