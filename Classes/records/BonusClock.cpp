#include "BonusClock.h"

#include "GameStatistics.h"
#include "engine/Clock.h"

namespace bonusClock {

int64_t now() {
    return eng::Clock::shared()->now().seconds;
}

int64_t elapsed(GameStatistics* statistics) {
    const int64_t current = now();
    const int64_t start = statistics->getbonusTimeStart();
    if (start > current || start == 0) {
        statistics->setbonusTimeStart(current);
    }
    return current - statistics->getbonusTimeStart();
}

}  // namespace bonusClock
