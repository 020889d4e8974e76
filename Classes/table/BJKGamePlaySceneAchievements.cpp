// The table's achievements: every frame of normal play it finds what the statistics now
// satisfy and the application has not shown yet, and announces one of them at a time.
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "GameAchievement.h"
#include "Sound.h"

namespace {

// The application's record of what has been shown.
GameAchievement* shownRecord() {
    return TableServices::current()->achievementsShown();
}

// Announcements go to the table's popups and to the sound front end.
class TableAnnouncer : public AchievementShowTarget {
public:
    TableAnnouncer(BJKGamePlayScene& table, Sound* sound) : table_(table), sound_(sound) {}
    void playAchievementSound() override {
        if (sound_) sound_->playAchievementSound();
    }
    void showWinShineLayer(WIN_SHINE_INDEX index) override { table_.showWinShineLayer(index); }
    void showUnLockLayer(int casino) override { table_.showUnLockLayer(casino); }

private:
    BJKGamePlayScene& table_;
    Sound* sound_;
};

}  // namespace

void BJKGamePlayScene::detectShowedAchievement() {
    setgameAchievement(GameAchievement::detectShowedAchievement(
        gameAchievement, shownRecord(), gameStatistics, tableServices::config()->getCurPlayMode()));
}

void BJKGamePlayScene::showAchievementAndSounds() {
    AchievementShowState state;
    state.isAchievementLayerPop = isAchievementLayerPop;
    state.isUnLockShow = isUnLockShow;
    state.isShowTip = tableServices::config()->getIsShowTip();
    state.isMusicOn = soundOn();
    TableAnnouncer target(*this, tableSound());
    GameAchievement::showAchievementAndSounds(gameAchievement, shownRecord(), state, target);
}

bool BJKGamePlayScene::isShowedAchievement() const {
    return GameAchievement::isShowedAchievement(gameAchievement);
}
