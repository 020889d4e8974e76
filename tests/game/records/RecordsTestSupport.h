#pragma once
// Shared fixture of the records tests: a settable clock in UTC, captured log lines and the
// engine's recording audio engine.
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

// Installs a settable clock at 2015-3-7 noon (UTC), a recording audio engine and a log sink;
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
    eng::RecordingAudioEngine audio_;
    eng::LogSink previousSink_;
    std::vector<std::string> logs_;
};

}  // namespace records_test
