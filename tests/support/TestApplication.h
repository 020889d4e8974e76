#pragma once
// A real GameApplication on test platform parts: records in memory, a recording audio engine,
// a recording host, and, when asked for, a settable clock (otherwise the clock installed by
// the test, or the wall clock). No HTTP: nothing is sent.
#include <optional>

#include "GameApplication.h"
#include "GamePlatform.h"
#include "GameStatistics.h"
#include "RecordingHost.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"

struct TestPlatform {
    MemoryRecordStore records;
    eng::RecordingAudioEngine audio;
    RecordingHost host;
    std::optional<eng::SettableClock> clock;

    GamePlatform parts() {
        return GamePlatform{&records, &audio, clock ? &*clock : nullptr, nullptr, &host};
    }
};

// The platform parts come first, so that they outlive the application built on them.
class TestApplication : public TestPlatform, public GameApplication {
public:
    TestApplication() : GameApplication(parts()) {}
    explicit TestApplication(eng::TimeOfDay start)
        : TestPlatform{{}, {}, {}, eng::SettableClock(start)}, GameApplication(parts()) {}
};
