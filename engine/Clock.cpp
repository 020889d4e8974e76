#include "engine/Clock.h"

#include <sys/time.h>

namespace eng {

namespace {
Clock* gInstalled = nullptr;
}

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(now().seconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

Clock* Clock::shared() {
    static SystemClock wall;
    return gInstalled ? gInstalled : &wall;
}

void Clock::setShared(Clock* clock) {
    gInstalled = clock;
}

TimeOfDay SystemClock::now() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<int64_t>(tv.tv_sec), static_cast<int32_t>(tv.tv_usec)};
}

void SettableClock::advanceMicroseconds(int64_t us) {
    int64_t total = now_.microseconds + us % 1000000;
    int64_t seconds = now_.seconds + us / 1000000;
    if (total >= 1000000) {
        total -= 1000000;
        ++seconds;
    } else if (total < 0) {
        total += 1000000;
        --seconds;
    }
    now_.seconds = seconds;
    now_.microseconds = static_cast<int32_t>(total);
}

}  // namespace eng
