// The home menu's part in the free chips: the reminder, run once the home layout has loaded.
// This platform shows no alert; the reminder only notes when it would have shown one.
#include "BJKMainScene.h"
#include "BonusClock.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "TextUtils.h"

namespace {

// The reminder keeps quiet for this long after it last passed its checks.
const int64_t kReminderPause = 600;
// It reminds only a player holding less than this, bet included.
const long long kReminderCash = 1000;

}  // namespace

void BJKMainScene::awardChips() {
    GameApplication* application = GameApplication::getInstance();
    GameStatistics* statistics = application->getGameStatistics();
    const int64_t now = bonusClock::now();
    if (bonusClock::elapsed(statistics) < bonusClock::kHourSeconds) return;
    if (now - application->getlastBonusAlertTime() <= kReminderPause) return;
    // The chips left on the bet when the table last saved count as held.
    eng::String* bet = GameStatistics::loadCurrentGameStatistics("BetChips");
    const long long held =
        static_cast<long long>(bet ? textIntValue(bet->getString()) : 0) + statistics->getCash();
    if (held >= kReminderCash) return;
    application->showAlertView();
    application->setlastBonusAlertTime(now);
}
