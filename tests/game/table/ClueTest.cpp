#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BJKClue.h"
#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "GameApplication.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace {

// Cues on a parent node, with the table's configuration restored afterwards. The pictures
// and fonts are absent here: the cues run on their fields all the same.
class ClueTest : public ::testing::Test {
protected:
    // Cues, seats and tables reach the configuration through the application.
    GameApplication app_{GamePlatform{}};
    void SetUp() override {
        previousSink_ = eng::setLogSink([](const std::string&) {});
        Config* config = tableServices::config();
        saved_.reset(new Config());
        saved_->release();
        saved_->setClueDelay(config->getClueDelay());
        saved_->setClueTapsToBet_Delay(config->getClueTapsToBet_Delay());
        parent_.reset(eng::Node::create());
    }
    void TearDown() override {
        Config* config = tableServices::config();
        config->setClueDelay(saved_->getClueDelay());
        config->setClueTapsToBet_Delay(saved_->getClueTapsToBet_Delay());
        eng::AutoreleasePool::shared().drain();
        eng::setLogSink(previousSink_);
    }

    BJKClue* picture(CLUE_ANIMATION_TYPE type) {
        BJKClue* clue = BJKClue::create("gamepage_btn_hit_normal", type, false, eng::Point(), 0, 0);
        clue->addToSuperNode(parent_.get(), 100);
        return clue;
    }
    BJKClue* text(CLUE_ANIMATION_TYPE type) {
        BJKClue* clue =
            BJKClue::create(CLUE_FONT_BRUSHSCI28, type, false, "", eng::Point(10, 20), 0, 0, 22);
        clue->addToSuperNode(parent_.get(), 100);
        return clue;
    }
    static void frame(BJKClue* clue) {
        clue->update(1.0f / 60);
        clue->draw(1.0f / 60);
    }

    eng::RefPtr<Config> saved_;
    eng::RefPtr<eng::Node> parent_;
    eng::LogSink previousSink_;
};

TEST_F(ClueTest, ConstructorsFillTheFields) {
    BJKClue* t = BJKClue::create(CLUE_FONT_BOOKOS19, CLUE_ANIMATION_FADE, true, "12",
                                 eng::Point(3, 4), 200, 15, 22);
    EXPECT_EQ(t->gettypeShow(), CLUE_TYPE_SHOW_TEXT);
    EXPECT_EQ(t->getgameFontSelect()->getString(), "font_BOOKOS19");
    EXPECT_EQ(t->getclueString()->getString(), "12");
    EXPECT_EQ(t->getclueLabelTTF()->getString(), "12");
    EXPECT_EQ(t->getposition_Target(), eng::Point(3, 4));
    EXPECT_EQ(t->getclueLabelTTF()->getPosition(), eng::Point(3, 4));
    EXPECT_EQ(t->getclueLabelTTF()->getOpacity(), 200);
    EXPECT_FLOAT_EQ(t->getclueLabelTTF()->getRotation(), 15);
    EXPECT_TRUE(t->getisActive());
    EXPECT_EQ(t->getlabelFontSize(), 22);

    BJKClue* p = picture(CLUE_ANIMATION_FLASH);
    EXPECT_EQ(p->gettypeShow(), CLUE_TYPE_SHOW_SPRITE);
    EXPECT_EQ(p->getclueTextureStr()->getString(), "gamepage_btn_hit_normal");
    EXPECT_EQ(p->node()->getParent(), parent_.get());
    p->removeFromSuperNode(parent_.get(), true);
    EXPECT_EQ(parent_->getChildrenCount(), 0u);

    eng::RefPtr<BJKClue> empty(new BJKClue());
    empty->release();
    EXPECT_EQ(empty->getclueAnimationType(), CLUE_ANIMATION_NONE);
    EXPECT_EQ(empty->getlabelFontSize(), 10);
    EXPECT_EQ(empty->node(), nullptr);
    empty->intialClue();  // no node: nothing to touch
    empty->show();
    frame(empty.get());

    EXPECT_EQ(BJKClue::fontName(1), "font_BRUSHSCI28");
    EXPECT_EQ(BJKClue::fontName(5), "font_BRUSHSCI34");
    EXPECT_EQ(BJKClue::fontName(9), "Mark Felt");
}

TEST_F(ClueTest, DelayedCuesStartOnTheDthFrame) {
    struct Case {
        CLUE_ANIMATION_TYPE type;
        void (Config::*setDelay)(int);
        int delay;
    };
    const Case cases[] = {
        {CLUE_ANIMATION_FLASH_DELAYED, &Config::setClueDelay, 1},
        {CLUE_ANIMATION_FLASH_DELAYED, &Config::setClueDelay, 2},
        {CLUE_ANIMATION_FLASH_DELAYED, &Config::setClueDelay, 90},
        {CLUE_ANIMATION_FADE_DELAYED, &Config::setClueTapsToBet_Delay, 1},
        {CLUE_ANIMATION_FADE_DELAYED, &Config::setClueTapsToBet_Delay, 20},
        {CLUE_ANIMATION_FLASH, &Config::setClueDelay, 0},
        {CLUE_ANIMATION_FADE, &Config::setClueTapsToBet_Delay, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " delay " + std::to_string(c.delay));
        (tableServices::config()->*c.setDelay)(c.delay);
        BJKClue* clue = picture(c.type);
        clue->intialClue();
        clue->show();
        int firstFrame = 0;
        for (int f = 1; f <= 100 && firstFrame == 0; ++f) {
            frame(clue);
            if (clue->getalpha_Now() != 0) firstFrame = f;
        }
        EXPECT_EQ(firstFrame, std::max(c.delay, 1));
        EXPECT_EQ(clue->node()->getOpacity(), clue->getalpha_Now());
    }
}

// A flash pulses between full and its lowest, never so faint that it looks disabled, and
// without jumps.
TEST_F(ClueTest, FlashingPulsesNoFainterThanItsLowest) {
    BJKClue* clue = picture(CLUE_ANIMATION_FLASH);
    clue->show();
    frame(clue);
    EXPECT_EQ(clue->getalpha_Now(), BJKClue::kFlashLowest);
    int high = 0, low = 255;
    int previous = clue->getalpha_Now();
    for (int f = 0; f < 200; ++f) {
        frame(clue);
        int now = clue->getalpha_Now();
        high = std::max(high, now);
        low = std::min(low, now);
        EXPECT_LE(std::abs(now - previous), tableServices::config()->getClueAlphaSpeed_Flash());
        previous = now;
    }
    EXPECT_EQ(high, 255);
    EXPECT_EQ(low, BJKClue::kFlashLowest);
}

TEST_F(ClueTest, SwitchedOffVanishesAtOnceFadedOutFadesFast) {
    BJKClue* button = picture(CLUE_ANIMATION_FLASH_DELAYED);
    BJKClue* prompt = picture(CLUE_ANIMATION_FADE);
    tableServices::config()->setClueDelay(1);
    for (BJKClue* clue : {button, prompt}) {
        clue->intialClue();
        clue->show();
        for (int f = 0; f < 3; ++f) frame(clue);
        ASSERT_GT(clue->node()->getOpacity(), 0);
    }

    button->switchOff();
    frame(button);
    EXPECT_FALSE(button->getisActive());
    EXPECT_EQ(button->node()->getOpacity(), 0);

    ASSERT_EQ(prompt->getalpha_Now(), 255);
    prompt->fadeOut();
    const int speed = tableServices::config()->getClueAlphaSpeed_Fast();
    frame(prompt);
    EXPECT_EQ(prompt->getalpha_Now(), std::max(255 - speed, 0));
    for (int f = 0; f < 255 / speed + 1; ++f) frame(prompt);
    EXPECT_EQ(prompt->getalpha_Now(), 0);
    EXPECT_EQ(prompt->node()->getOpacity(), 0);
    EXPECT_TRUE(prompt->getisActive());
}

TEST_F(ClueTest, MovingCueStopsAtItsEndPoint) {
    BJKClue* clue = text(CLUE_ANIMATION_MOVE);
    clue->setposition_Intial(eng::Point(0, 0));
    clue->setposition_Target(eng::Point(7, 0));
    clue->setposition_Over(eng::Point(7, 0));
    clue->intialClue();
    EXPECT_EQ(clue->getposition_Now(), eng::Point(0, 0));
    clue->setisActive(true);
    const float speed = tableServices::config()->getClueMoveSpeed_Slow();
    frame(clue);
    EXPECT_FLOAT_EQ(clue->getposition_Now().x, speed);
    EXPECT_FLOAT_EQ(clue->getradius_target(), 7);
    for (int f = 0; f < 20 && clue->getisActive(); ++f) frame(clue);
    EXPECT_FALSE(clue->getisActive());
    EXPECT_EQ(clue->getposition_Now(), eng::Point(7, 0));
    EXPECT_EQ(clue->getradius_target(), 0);

    clue->intialClue();
    EXPECT_EQ(clue->getposition_Now(), eng::Point(0, 0));
    EXPECT_EQ(clue->getclueLabelTTF()->getPosition(), eng::Point(0, 0));
}

TEST_F(ClueTest, MinimumBetNoticeEndsAfterItsShowTime) {
    BJKClue* sign = picture(CLUE_ANIMATION_FLASH);
    BJKClue* number = text(CLUE_ANIMATION_FLASH);
    const int showTime = tableServices::config()->getShowMinBetsClueShow_ShowTime();
    int framesLeft = showTime;
    for (int f = 1; f <= showTime; ++f) {
        BJKClue::minBetsNoticeUpdate(sign, number, true, framesLeft, 25, 1.0f / 60);
        ASSERT_TRUE(sign->getisActive() && number->getisActive()) << "frame " << f;
    }
    EXPECT_EQ(framesLeft, 0);
    EXPECT_EQ(number->getclueLabelTTF()->getString(), "25");

    // The flag is still set, but the time is up.
    BJKClue::minBetsNoticeUpdate(sign, number, true, framesLeft, 25, 1.0f / 60);
    for (BJKClue* clue : {sign, number}) {
        EXPECT_FALSE(clue->getisActive());
        EXPECT_EQ(clue->getalpha_Now(), 0);
        EXPECT_EQ(clue->node()->getOpacity(), 0);
    }
    EXPECT_EQ(framesLeft, 0);
}

}  // namespace
