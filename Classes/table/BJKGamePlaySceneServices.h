#pragma once
// What the table reaches outside itself: the configuration, the application's records and
// switches, resource names and positions, sprites and sounds. Every such call of the table
// classes goes through here, and from here through the application object, which every
// table needs.
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Sprite;
}
class Config;
class GameStatistics;

namespace tableServices {

Config* config();
// The lasting statistics record of the application (normal play).
GameStatistics* applicationStatistics();
// The application's sound switch.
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

}  // namespace tableServices

namespace tableServices {
// Chip totals never wrap around: a sum beyond the int range stops at its end.
int saturate(long long value);
}  // namespace tableServices
