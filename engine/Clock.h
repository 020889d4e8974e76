#pragma once
// The time of day as the game sees it. The desktop runner installs the wall clock, or a
// settable clock (tests, `--clock EPOCH`) that the host advances with game time.
#include <cstdint>
#include <ctime>

namespace eng {

struct TimeOfDay {
    int64_t seconds = 0;       // since the Unix epoch
    int32_t microseconds = 0;  // 0..999999
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay now() const = 0;
    // Local calendar time of `now()` (time zone of the process).
    std::tm localTime() const;

    // The clock the game reads. Never null: the wall clock until another one is installed.
    static Clock* shared();
    // Installs a clock (not owned; null restores the wall clock).
    static void setShared(Clock* clock);
};

class SystemClock : public Clock {
public:
    TimeOfDay now() const override;
};

// Starts at a given time and moves only when told to.
class SettableClock : public Clock {
public:
    explicit SettableClock(TimeOfDay start = {}) : now_(start) {}
    TimeOfDay now() const override { return now_; }
    void set(TimeOfDay t) { now_ = t; }
    void advanceMicroseconds(int64_t us);
    void advanceFrame() { advanceMicroseconds(16667); }

private:
    TimeOfDay now_;
};

}  // namespace eng
