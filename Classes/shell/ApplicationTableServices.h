#pragma once
// The table's way out, answered by the application and the screen flow.
#include "BJKGamePlaySceneServices.h"

class GameApplication;

class ApplicationTableServices : public TableServices {
public:
    explicit ApplicationTableServices(GameApplication& app) : app_(app) {}

    Config* config() override;
    Sound* sound() override;
    GameStatistics* statistics() override;
    GameState* firstRunMarker() override;
    GameAchievement* achievementsShown() override;

    bool isMusicOn() override;
    void setMusicOn(bool on) override;
    void playMenuMusic() override;

    void setPlayHint(eng::String* word) override;
    eng::String* playHint() override;
    void setTrainingRun(bool won, int played, int wonCount, int blackjacks) override;

    int chipsUpdated() override;
    void setChipsUpdated(int updated) override;

    int advertBudget() override;
    void setAdvertBudget(int budget) override;
    int64_t lastInterAdTime() override;
    void setLastInterAdTime(int64_t seconds) override;
    void showInterAd() override;
    void markAdShownToday() override;
    void resumeDeviceSound() override;
    void showOrCloseBanner(bool show, ADMOD_POS_INDEX position) override;
    void setBannerTouch(bool enable) override;

    void buyChips() override;
    void openURL(const std::string& url) override;

    void trackGainCoin(int amount, int cash, const std::string& reason) override;
    void trackHandResult(int amount, int cash) override;

    void showHomeMenu() override;
    void showMap() override;
    void showBrokeLayer() override;
    void showTrainingSummary() override;
    eng::Node* readTrainingHint() override;

private:
    GameApplication& app_;
};
