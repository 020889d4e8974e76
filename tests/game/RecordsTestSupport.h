#pragma once
// Shared fixtures of the records tests: a settable clock in UTC, captured log lines and an
// audio engine that writes down what it is asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace records_test {

constexpr int64_t kDay = 86400;
constexpr int64_t k2015_3_7 = 1425729600;  // 2015-3-7 at noon UTC

class FakeAudio : public eng::AudioEngine {
public:
    std::vector<std::string> calls;
    void preloadBackgroundMusic(const std::string& p) override { add("preloadMusic " + p); }
    void playBackgroundMusic(const std::string& p, bool loop) override {
        add("playMusic " + p + (loop ? " loop" : " once"));
    }
    void stopBackgroundMusic() override { add("stopMusic"); }
    void pauseBackgroundMusic() override { add("pauseMusic"); }
    void resumeBackgroundMusic() override { add("resumeMusic"); }
    bool isBackgroundMusicPlaying() const override { return false; }
    float getBackgroundMusicVolume() const override { return volume_; }
    void setBackgroundMusicVolume(float v) override {
        volume_ = v;
        add("musicVolume " + std::to_string(v).substr(0, 3));
    }
    void preloadEffect(const std::string& p) override { add("preloadEffect " + p); }
    unsigned playEffect(const std::string& p, bool loop) override {
        add("playEffect " + p + (loop ? " loop" : " once"));
        return ++handle_;
    }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    float getEffectsVolume() const override { return 1; }
    void setEffectsVolume(float) override {}

private:
    void add(const std::string& line) { calls.push_back(line); }
    float volume_ = 1;
    unsigned handle_ = 0;
};

// Installs a settable clock at 2015-3-7 noon (UTC), a fake audio engine and a log sink;
// drains the autorelease pool after each test.
class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        tzset();
        eng::Clock::setShared(&clock_);
        eng::AudioEngine::setShared(&audio_);
        previousSink_ = eng::setLogSink([this](const std::string& l) { logs_.push_back(l); });
    }
    void TearDown() override {
        eng::AutoreleasePool::shared().drain();
        eng::Clock::setShared(nullptr);
        eng::AudioEngine::setShared(nullptr);
        eng::setLogSink(previousSink_);
    }
    void setDay(int dayOffset) { clock_.set({k2015_3_7 + dayOffset * kDay, 0}); }

    eng::SettableClock clock_{{k2015_3_7, 0}};
    FakeAudio audio_;
    eng::LogSink previousSink_;
    std::vector<std::string> logs_;
};

}  // namespace records_test
