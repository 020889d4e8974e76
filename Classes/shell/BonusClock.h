#pragma once
// The free-chips clock of the statistics: the hour counted from `bonusTimeStart`. Whoever
// measures it goes through here, so that a clock set back while the game runs is handled in
// one way everywhere: a start in the future becomes now (as at launch), which restarts the
// hour and grants nothing extra.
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
