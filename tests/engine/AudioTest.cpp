#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "tests/SkipOnWeb.h"

namespace fs = std::filesystem;

namespace {

using eng::RecordingAudioEngine;

TEST(RecordingAudioEngine, RecordsEveryCallAsALine) {
    RecordingAudioEngine audio;
    audio.preloadEffect("sound/click.wav");
    audio.preloadBackgroundMusic("sound/bg.ogg");
    audio.setBackgroundMusicVolume(0.3f);
    audio.playBackgroundMusic("sound/bg.ogg", true);
    unsigned first = audio.playEffect("sound/click.wav");
    unsigned second = audio.playEffect("sound/win.wav", true);
    audio.stopEffect(first);
    audio.setEffectsVolume(2);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect("sound/click.wav");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    const std::vector<std::string> expected = {
        "preloadEffect sound/click.wav",
        "preloadBackgroundMusic sound/bg.ogg",
        "setBackgroundMusicVolume 0.3",
        "playBackgroundMusic sound/bg.ogg loop=1",
        "playEffect sound/click.wav loop=0",
        "playEffect sound/win.wav loop=1",
        "stopEffect " + std::to_string(first),
        "setEffectsVolume 1",
        "pauseAllEffects",
        "resumeAllEffects",
        "stopAllEffects",
        "unloadEffect sound/click.wav",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "stopBackgroundMusic",
    };
    EXPECT_EQ(audio.calls(), expected);
    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
}

// The music state both engines report: paused music is not playing, and resume brings back
// only music that was paused.
template <class Engine>
void checkMusicState(Engine& audio, const std::string& music) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic(music, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

template <class Engine>
void checkVolumes(Engine& audio) {
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-1, 0}, {1.5f, 1}, {0, 0}, {1, 1}};
    for (auto [in, out] : cases) {
        audio.setBackgroundMusicVolume(in);
        audio.setEffectsVolume(in);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), out) << in;
        EXPECT_EQ(audio.getEffectsVolume(), out) << in;
    }
}

TEST(RecordingAudioEngine, MusicStateAndVolumes) {
    RecordingAudioEngine audio;
    checkMusicState(audio, "sound/bg.ogg");
    checkVolumes(audio);
}

TEST(SilentAudioEngine, MusicStateAndVolumes) {
    eng::SilentAudioEngine audio;
    checkMusicState(audio, "sound/bg.ogg");
    checkVolumes(audio);
}

TEST(AudioEngine, SharedDefaultsToASilentEngine) {
    eng::AudioEngine* fallback = eng::AudioEngine::shared();
    ASSERT_NE(dynamic_cast<eng::SilentAudioEngine*>(fallback), nullptr);
    ASSERT_EQ(dynamic_cast<RecordingAudioEngine*>(fallback), nullptr);
    RecordingAudioEngine mine;
    eng::AudioEngine::setShared(&mine);
    EXPECT_EQ(eng::AudioEngine::shared(), &mine);
    eng::AudioEngine::setShared(nullptr);
    EXPECT_EQ(eng::AudioEngine::shared(), fallback);
}

// Half a second of a 440 Hz square wave, 16-bit mono PCM.
void writeWav(const std::string& path) {
    const uint32_t rate = 22050, samples = rate / 2;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        int16_t v = (i / 25) % 2 ? 8000 : -8000;
        data.push_back(static_cast<char>(v & 0xff));
        data.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE";
    wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    wav += "data" + u32(static_cast<uint32_t>(data.size())) + data;
    std::ofstream(path, std::ios::binary) << wav;
}

class SdlAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (fs::temp_directory_path() / "audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        wav_ = (dir_ / "tone.wav").string();
        writeWav(wav_);
        oldSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
        SKIP_ON_WEB("sound device");
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string wav_;
    std::vector<std::string> logs_;
    eng::LogSink oldSink_;
};

TEST_F(SdlAudioEngineTest, HandlesStayUniqueWhenChannelsAreReused) {
    eng::SdlAudioEngine audio;
    ASSERT_TRUE(audio.openDevice());
    audio.preloadEffect(wav_);
    unsigned first = audio.playEffect(wav_, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));

    // The freed channel is taken again; the old handle must not reach the new effect.
    unsigned second = audio.playEffect(wav_, true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));

    unsigned third = audio.playEffect(wav_, true);
    EXPECT_TRUE(audio.isEffectPlaying(third));
    audio.stopEffect(second);
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_TRUE(audio.isEffectPlaying(third));

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(third));  // paused, not stopped
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(third));
    EXPECT_TRUE(logs_.empty());
}

TEST_F(SdlAudioEngineTest, WithEveryChannelBusyAnEffectIsRefused) {
    eng::SdlAudioEngine audio;
    ASSERT_TRUE(audio.openDevice());
    std::vector<unsigned> handles;
    for (int i = 0; i < eng::SdlAudioEngine::kChannels; ++i) {
        handles.push_back(audio.playEffect(wav_, true));
        ASSERT_NE(handles.back(), 0u) << i;
    }
    EXPECT_EQ(audio.playEffect(wav_, true), 0u);
    EXPECT_EQ(logs_.size(), 1u);
    audio.stopEffect(handles[3]);
    unsigned next = audio.playEffect(wav_, true);
    EXPECT_NE(next, 0u);
    for (unsigned h : handles) EXPECT_EQ(audio.isEffectPlaying(h), h != handles[3]);
}

TEST_F(SdlAudioEngineTest, UnloadStopsTheEffectAndALaterPlayReloads) {
    eng::SdlAudioEngine audio;
    ASSERT_TRUE(audio.openDevice());
    unsigned handle = audio.playEffect(wav_, true);
    audio.unloadEffect(wav_);
    EXPECT_FALSE(audio.isEffectPlaying(handle));
    unsigned again = audio.playEffect(wav_, true);
    EXPECT_TRUE(audio.isEffectPlaying(again));
    audio.unloadEffect("never/loaded.wav");
}

TEST_F(SdlAudioEngineTest, MusicStateAndVolumes) {
    eng::SdlAudioEngine audio;
    ASSERT_TRUE(audio.openDevice());
    checkMusicState(audio, wav_);
    checkVolumes(audio);
    EXPECT_TRUE(logs_.empty());
}

// Until the device opens nothing plays; then the music last asked for starts, paused if it
// was paused, and a stopped one does not.
TEST_F(SdlAudioEngineTest, ADeviceOpenedLaterStartsTheMusicAskedFor) {
    const struct {
        const char* what;
        bool pause, stop, playing;
    } cases[] = {{"played", false, false, true},
                 {"paused", true, false, false},
                 {"stopped", false, true, false}};
    for (const auto& c : cases) {
        eng::SdlAudioEngine audio;
        EXPECT_FALSE(audio.isOpen()) << c.what;
        audio.playBackgroundMusic(wav_, true);
        EXPECT_EQ(audio.playEffect(wav_), 0u) << c.what;
        if (c.pause) audio.pauseBackgroundMusic();
        if (c.stop) audio.stopBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << c.what;
        audio.openDevice();
        ASSERT_TRUE(audio.isOpen()) << c.what;
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing) << c.what;
        if (c.pause) {
            audio.resumeBackgroundMusic();
            EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << c.what;
        }
    }
    EXPECT_TRUE(logs_.empty());
}

TEST_F(SdlAudioEngineTest, MissingFilesAreLoggedAndPlayNothing) {
    eng::SdlAudioEngine audio;
    ASSERT_TRUE(audio.openDevice());
    std::string missing = (dir_ / "missing.wav").string();
    EXPECT_EQ(audio.playEffect(missing), 0u);
    audio.playBackgroundMusic(missing, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(logs_.size(), 2u);
}

TEST_F(SdlAudioEngineTest, WithoutASoundDeviceItIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::SdlAudioEngine audio;
    EXPECT_FALSE(audio.openDevice());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(logs_.size(), 1u);
    audio.preloadEffect(wav_);
    EXPECT_EQ(audio.playEffect(wav_), 0u);
    audio.stopEffect(1);
    audio.playBackgroundMusic(wav_, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.5f);
    audio.unloadEffect(wav_);
}

// The sounds preloaded and the volumes set before the device opens are taken when it opens;
// a second opening changes nothing.
TEST_F(SdlAudioEngineTest, APreloadAskedBeforeTheDeviceOpensIsDoneWhenItOpens) {
    eng::SdlAudioEngine audio;
    const std::string missing = (dir_ / "missing.wav").string();
    audio.preloadEffect(missing);  // its failure is logged once the device opens
    audio.setEffectsVolume(0.25f);
    EXPECT_TRUE(logs_.empty());

    ASSERT_TRUE(audio.openDevice());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("missing.wav"), std::string::npos) << logs_[0];
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);
    unsigned handle = audio.playEffect(wav_, true);
    EXPECT_TRUE(audio.isEffectPlaying(handle));
    EXPECT_TRUE(audio.openDevice());
    EXPECT_TRUE(audio.isEffectPlaying(handle));
    EXPECT_EQ(logs_.size(), 1u);
}

}  // namespace
