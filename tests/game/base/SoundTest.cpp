#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordsTestSupport.h"
#include "ResourceManager.h"
#include "Sound.h"

namespace {

class SoundTest : public records_test::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        eng::Dictionary* names = eng::Dictionary::create();
        for (const char* key :
             {"sound_Achievement", "sound_background", "sound_button_click", "sound_CashBack",
              "sound_CashDown", "sound_CashDownAll", "sound_CashWin", "sound_DealCard", "sound_Hit",
              "sound_Split", "sound_Shuffle"}) {
            names->setObject(eng::String::create(std::string(key) + ".ogg"), key);
        }
        ResourceManager::defaultResourceManager()->setResourceNames(names);
    }
    void TearDown() override {
        ResourceManager::defaultResourceManager()->setResourceNames(nullptr);
        RecordsFixture::TearDown();
    }
};

TEST_F(SoundTest, SetUpPreloadsEverySound) {
    eng::RefPtr<Sound> sound(new Sound());
    sound->release();
    EXPECT_EQ(audio_.calls(), (std::vector<std::string>{
                                  "setBackgroundMusicVolume 0.5",
                                  "preloadEffect sound_Achievement.ogg",
                                  "preloadEffect sound_background.ogg",
                                  "preloadEffect sound_button_click.ogg",
                                  "preloadEffect sound_CashBack.ogg",
                                  "preloadEffect sound_CashDown.ogg",
                                  "preloadEffect sound_CashDownAll.ogg",
                                  "preloadEffect sound_CashWin.ogg",
                                  "preloadEffect sound_DealCard.ogg",
                                  "preloadEffect sound_Hit.ogg",
                                  "preloadEffect sound_Split.ogg",
                                  "preloadBackgroundMusic sound_Shuffle.ogg",
                              }));
}

TEST_F(SoundTest, EachOperationPlaysItsFile) {
    eng::RefPtr<Sound> sound(new Sound());
    sound->release();
    struct Case {
        void (Sound::*play)();
        std::vector<std::string> calls;
    } cases[] = {
        {&Sound::playSoundBackground,
         {"playBackgroundMusic sound_background.ogg loop=1", "setBackgroundMusicVolume 0.3"}},
        {&Sound::playShuffleSound,
         {"playBackgroundMusic sound_Shuffle.ogg loop=0", "setBackgroundMusicVolume 0.8"}},
        {&Sound::pauseSoundBackground, {"pauseBackgroundMusic"}},
        {&Sound::stopSoundBackground, {"stopBackgroundMusic"}},
        {&Sound::playButtonClickSound, {"playEffect sound_button_click.ogg loop=0"}},
        {&Sound::playAchievementSound, {"playEffect sound_Achievement.ogg loop=0"}},
        {&Sound::playCashBackSound, {"playEffect sound_CashBack.ogg loop=0"}},
        {&Sound::playCashDownSound, {"playEffect sound_CashDown.ogg loop=0"}},
        {&Sound::playCashWinSound, {"playEffect sound_CashWin.ogg loop=0"}},
        {&Sound::playDealCardSound, {"playEffect sound_DealCard.ogg loop=0"}},
        {&Sound::playHitSound, {"playEffect sound_Hit.ogg loop=0"}},
        {&Sound::playSplitSound, {"playEffect sound_Split.ogg loop=0"}},
    };
    for (const Case& c : cases) {
        audio_.clear();
        (sound.get()->*c.play)();
        EXPECT_EQ(audio_.calls(), c.calls) << (c.calls.empty() ? "" : c.calls[0]);
    }
    sound->playHitSound();
    EXPECT_NE(sound->getLastEffectHandle("sound_Hit"), 0u);
    EXPECT_NE(sound->getLastEffectHandle("sound_Hit"), sound->getLastEffectHandle("sound_Split"));
    EXPECT_EQ(sound->getLastEffectHandle("sound_background"), 0u);
}

TEST_F(SoundTest, MissingKeysPlayNothing) {
    ResourceManager::defaultResourceManager()->setResourceNames(nullptr);
    eng::RefPtr<Sound> sound(new Sound());
    sound->release();
    sound->playHitSound();
    sound->playSoundBackground();
    EXPECT_EQ(audio_.calls(), std::vector<std::string>{"setBackgroundMusicVolume 0.5"});
    EXPECT_FALSE(logs_.empty());
}

}  // namespace
