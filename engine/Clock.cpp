#include "engine/Clock.h"

#include <sys/time.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace eng {

namespace {

Clock* gInstalled = nullptr;

#ifdef __EMSCRIPTEN__
// The page's calendar for a time in milliseconds, in the fields of std::tm from tm_sec to
// tm_isdst. The C library's time_t is 32 bits here and would end in 2038.
EM_JS(void, pageLocalTime, (double ms, int* fields), {
    var d = new Date(ms);
    var year = d.getFullYear();
    var january = new Date(year, 0, 1);
    var july = new Date(year, 6, 1);
    var standardOffset = Math.max(january.getTimezoneOffset(), july.getTimezoneOffset());
    var values = [
        d.getSeconds(), d.getMinutes(), d.getHours(), d.getDate(), d.getMonth(), year - 1900,
        d.getDay(), Math.round((new Date(year, d.getMonth(), d.getDate()) - january) / 864e5),
        d.getTimezoneOffset() < standardOffset ? 1 : 0
    ];
    for (var i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
});
#endif

}  // namespace

std::tm Clock::localTime() const {
    std::tm out{};
#ifdef __EMSCRIPTEN__
    int fields[9] = {};
    pageLocalTime(static_cast<double>(now().seconds) * 1000, fields);
    out.tm_sec = fields[0];
    out.tm_min = fields[1];
    out.tm_hour = fields[2];
    out.tm_mday = fields[3];
    out.tm_mon = fields[4];
    out.tm_year = fields[5];
    out.tm_wday = fields[6];
    out.tm_yday = fields[7];
    out.tm_isdst = fields[8];
#else
    std::time_t t = static_cast<std::time_t>(now().seconds);
    localtime_r(&t, &out);
#endif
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
#ifdef __EMSCRIPTEN__
    // The page's clock in milliseconds, 64 bits where the C library's seconds are 32.
    const int64_t us = static_cast<int64_t>(emscripten_date_now()) * 1000;
    return {us / 1000000, static_cast<int32_t>(us % 1000000)};
#else
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<int64_t>(tv.tv_sec), static_cast<int32_t>(tv.tv_usec)};
#endif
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
