#pragma once
// The free-chips clock of the statistics: the hour counted from `bonusTimeStart`. Whoever
// measures it goes through here, so that the rule of launch holds wherever the hour is
// measured: a start that is unset or in the future (a clock set back while the game runs)
// becomes now, which restarts the hour and grants nothing extra.
#include <cstdint>

class GameStatistics;

namespace bonusClock {

// One bonus hour.
constexpr int64_t kHourSeconds = 3600;

// The game clock in whole seconds.
int64_t now();
// Seconds since the bonus hour started (never negative).
int64_t elapsed(GameStatistics* statistics);

}  // namespace bonusClock
