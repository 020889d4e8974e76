// Chips that come to the table from outside play: the hourly bonus and bought chips, both
// credited when the table opens in normal play; bought chips credited at once when a
// purchase is reported while the table runs; and the broke pop-up.
#include <algorithm>

#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BonusClock.h"
#include "Config.h"
#include "GameStatistics.h"
#include "ScreenSupport.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"

namespace {

// The most chips one grant gives, and the total of chips a grant never lifts the player
// beyond.
const int kGrantCap = 500;
const int kGrantTotalCap = 1000;
// The grant's caption grows to this scale as it rises.
const float kBonusFloatScale = 1.4f;

}  // namespace

// `held` counts every chip of the player once, those on the bet included: the table's cash
// is the value of all the user's chips.
int BJKGamePlayScene::hourlyBonusGrant(int64_t elapsed, int held, double chipsPerHour) {
    if (elapsed < bonusClock::kHourSeconds) return 0;
    if (held >= kGrantTotalCap) return 0;
    const double raw = static_cast<double>(elapsed / bonusClock::kHourSeconds) * chipsPerHour;
    int grant = raw > kGrantCap ? kGrantCap : raw > 0 ? static_cast<int>(raw) : 0;
    if (static_cast<long long>(grant) + held > kGrantTotalCap) grant = kGrantTotalCap - held;
    return grant;
}

void BJKGamePlayScene::awardChips() {
    if (!isNormalPlay()) return;
    const int64_t elapsed = bonusClock::elapsed(gameStatistics);
    if (elapsed < bonusClock::kHourSeconds) return;
    BJKGamePlayer* user = gamePlayer_User;
    const int grant = hourlyBonusGrant(elapsed, gameStatistics->getCash(),
                                       tableServices::config()->getBonusAccount());
    if (grant > 0) {
        gameStatistics->setIsBroke(false);
        gameStatistics->setCash(Config::saturatingAdd(gameStatistics->getCash(), grant));
        gameStatistics->setChipsBonusAmount(
            Config::saturatingAdd(gameStatistics->getChipsBonusAmount(), grant));
        TableServices::current()->trackGainCoin(grant, user->getcashAcount(), "GameGives");
    }
    user->setcashAcount(gameStatistics->getCash());
    userCashBonus(user, grant);
    gameStatistics->setbonusTimeStart(bonusClock::now());
    if (grant > 0) {
        if (tableServices::isMusicOn()) tableServices::playCashWinSound();
        showBonusAnimation(grant);
    }
}

void BJKGamePlayScene::showBonusAnimation(int grant) {
    removeBonusAnimation();
    eng::LabelBMFont* label = eng::LabelBMFont::create("FREE CHIPS + " + std::to_string(grant),
                                                       shell::imageName("font_BRUSHSCI19"));
    label->setColor(eng::Color3B(255, 255, 0));
    // It rises from just above the money box, so that the cash figure in the box stays
    // readable under it, and grows no farther right than the screen's edge.
    const float grownHalfWidth = label->getContentSize().width * kBonusFloatScale / 2;
    label->setPosition(eng::Point(std::min(715.0f, 800 - grownHalfWidth - 6), 76));
    addChild(label, 100);
    bonusAnimation = label;
    label->runAction(
        eng::Sequence::create({eng::Spawn::create(eng::MoveBy::create(0.8f, eng::Point(0, 24)),
                                                  eng::ScaleTo::create(0.8f, kBonusFloatScale)),
                               eng::Spawn::create(eng::FadeOut::create(0.5f),
                                                  eng::MoveBy::create(0.5f, eng::Point(0, 15))),
                               eng::CallFunc::create([this] { removeBonusAnimation(); })}));
}

int BJKGamePlayScene::putBoughtChipsOnStacks() {
    const int bought = gameStatistics->getChipsBuyNow();
    if (bought <= 0) return 0;
    BJKGamePlayer* user = gamePlayer_User;
    userCashBonus(user, bought);
    gameStatistics->setIsBroke(false);
    gameStatistics->setChipsBuyNow(0);
    // The flag announced these chips, which are on the table now.
    TableServices::current()->setChipsUpdated(0);
    user->setisChips_UserCashList_Change(true);
    if (tableServices::isMusicOn()) tableServices::playCashWinSound();
    return bought;
}

void BJKGamePlayScene::buyChips() {
    if (!isNormalPlay()) return;
    const int bought = putBoughtChipsOnStacks();
    if (bought <= 0) return;
    gameStatistics->setCash(Config::saturatingAdd(gameStatistics->getCash(), bought));
    BJKGamePlayer* user = gamePlayer_User;
    user->setisResultConfirm(false);
    user->setisResultConfirm_Extend(false);
    user->chips_Optimize();
}

void BJKGamePlayScene::creditPurchase() {
    TableServices* services = TableServices::current();
    if (services->chipsUpdated() <= 0) return;
    services->setChipsUpdated(0);
    // A training table plays on chips of its own: bought chips wait for normal play.
    if (!isNormalPlay() || putBoughtChipsOnStacks() <= 0) return;
    // The hand in progress goes on. The chips and the cleared waiting count are saved
    // together, so that the chips reach the table once whenever the process ends.
    gameStatistics->setCash(userChipsTotal());
    gamePlayer_User->setisChips_UserCashList_NeedOptimize(true);
    saveRestorePoint();
}

void BJKGamePlayScene::showBrokeLayer() {
    if (tableServices::isMusicOn()) TableServices::current()->playMenuMusic();
    TableServices::current()->showBrokeLayer();
}
