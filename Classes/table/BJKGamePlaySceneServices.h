#pragma once
// What the table reaches outside itself. The application's records, switches, host requests
// and changes of screen come through TableServices, an interface the shell implements and
// installs for the life of the application; the table never names the application or the
// shell's screens. Resource names and positions, sprites and sounds sit below the table and
// are reached through the helpers of tableServices.
#include <cstdint>
#include <string>

#include "GameEnums.h"
#include "engine/Geometry.h"

namespace eng {
class Node;
class Sprite;
class String;
}  // namespace eng
class Config;
class GameAchievement;
class GameState;
class GameStatistics;
class Sound;

class TableServices {
public:
    // The installed services; null when no application runs.
    static TableServices* current();
    // Installs `services` (null: none) as the current ones.
    static void install(TableServices* services);

    virtual ~TableServices() = default;

    // The application's owned objects.
    virtual Config* config() = 0;
    virtual Sound* sound() = 0;
    // The lasting statistics record (normal play).
    virtual GameStatistics* statistics() = 0;
    // Keeps the first-run marker.
    virtual GameState* firstRunMarker() = 0;
    // The achievements already shown in this process.
    virtual GameAchievement* achievementsShown() = 0;

    // The sound switch, and the menu music it governs.
    virtual bool isMusicOn() = 0;
    virtual void setMusicOn(bool on) = 0;
    virtual void playMenuMusic() = 0;

    // The training hint's word, set by the table and shown by its pop-up.
    virtual void setPlayHint(eng::String* word) = 0;
    virtual eng::String* playHint() = 0;
    // A training run's end, for the summary screen.
    virtual void setTrainingRun(bool won, int played, int wonCount, int blackjacks) = 0;

    // The purchase flag the host raises when chips were bought (0: none waiting).
    virtual int chipsUpdated() = 0;
    virtual void setChipsUpdated(int updated) = 0;

    // Adverts: the result layers left before the next interstitial, the last one's time,
    // showing one, the banner and its touch.
    virtual int advertBudget() = 0;
    virtual void setAdvertBudget(int budget) = 0;
    virtual int64_t lastInterAdTime() = 0;
    virtual void setLastInterAdTime(int64_t seconds) = 0;
    virtual void showInterAd() = 0;
    virtual void markAdShownToday() = 0;
    virtual void resumeDeviceSound() = 0;
    virtual void showOrCloseBanner(bool show, ADMOD_POS_INDEX position) = 0;
    virtual void setBannerTouch(bool enable) = 0;

    // Host requests.
    virtual void buyChips() = 0;
    virtual void openURL(const std::string& url) = 0;

    // Usage tracking: chips the game gives, a hand's result.
    virtual void trackGainCoin(int amount, int cash, const std::string& reason) = 0;
    virtual void trackHandResult(int amount, int cash) = 0;

    // Changes of screen away from the table.
    virtual void showHomeMenu() = 0;
    virtual void showMap() = 0;
    virtual void showBrokeLayer() = 0;
    virtual void showTrainingSummary() = 0;
    // The training hint pop-up read from its layout; null (logged) when the layout yields none.
    virtual eng::Node* readTrainingHint() = 0;
};

namespace tableServices {

// Shorthands of the current services.
Config* config();
GameStatistics* applicationStatistics();
bool isMusicOn();

eng::Point itemPosition(const std::string& key);
// Sprite-frame names; empty when the resource table has none.
std::string pokerCardName(int suit, int rank);
std::string pokerCardBgName();
std::string chipsName(int value);

void loadSpriteFrames(const std::string& plist);
// The picture of a card or chip from the sprite-frame cache; a missing frame gives an empty
// sprite that shows nothing (the missing atlas was logged when it was loaded).
eng::Sprite* createSprite(const std::string& frameName);

void playDealCardSound();
void playHitSound();
void playSplitSound();
void playCashDownSound();
void playCashBackSound();
void playCashWinSound();

// The game clock's time, in seconds since the epoch.
int64_t nowSeconds();

// Chip totals never wrap around: a sum beyond the int range stops at its end.
int saturate(long long value);

}  // namespace tableServices
