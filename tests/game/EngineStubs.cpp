// Stand-ins for engine services whose implementation has not landed on this branch yet.
// Weak, so the engine's own definitions win as soon as they are linked in.
#include <ctime>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"

namespace {
class FixedClock : public eng::Clock {
public:
    eng::TimeOfDay now() const override { return {}; }
};
eng::Clock* installedClock = nullptr;
eng::AudioEngine* installedAudio = nullptr;
}  // namespace

namespace eng {

__attribute__((weak)) Clock* Clock::shared() {
    static FixedClock fallback;
    return installedClock ? installedClock : &fallback;
}

__attribute__((weak)) void Clock::setShared(Clock* clock) {
    installedClock = clock;
}

__attribute__((weak)) std::tm Clock::localTime() const {
    std::time_t seconds = static_cast<std::time_t>(now().seconds);
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

__attribute__((weak)) AudioEngine* AudioEngine::shared() {
    return installedAudio;
}

__attribute__((weak)) void AudioEngine::setShared(AudioEngine* engine) {
    installedAudio = engine;
}

}  // namespace eng
