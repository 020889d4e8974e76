#pragma once
// Every change of screen in one place. Each function builds its screen's scene (loading the
// atlases the screen's layout needs first, and registering the screen's loader under its
// class name before the layout is read) and replaces the running scene at once, or runs it
// when nothing is running yet.
//
// The home menu, the map and the table each keep in memory only the pictures of their own and
// of the screens a player can reach from them next: two frames after one shows (the screen
// before it is gone by then), the atlases of screens farther away are let go, and those of
// the next screens are read one a frame and decoded ahead on the texture cache's worker.
#include <string>
#include <vector>

#include "GameEnums.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace sceneFlow {

// The splash, the first screen of a launch.
void showSplash();
// The pictures of the screens a launch goes to next (the home menu's and the map's) decoded
// ahead while the splash is up, so that neither screen decodes them in its first frame.
void decodeAheadFromSplash();
// Pictures are still to be let go of or decoded ahead for the screen that is up.
bool decodingAhead();
// Home menu, "ccb/mainScene.ccbi".
void showHomeMenu();
// Casino map, "ccb/mapScene.ccbi".
void showMap();
// The table in this play mode (training or normal play at the casino last chosen).
void showTable(GAME_MODE_INDEX mode);
// Help, "ccb/helpScene.ccbi".
void showHelp();
// Statistics hub, "ccb/StatisticsScene.ccbi".
void showStatisticsHub();
// The broke layer, "ccb/brokeLayer.ccbi".
void showBrokeLayer();
// Training summary, "ccb/trainingCloseLayer.ccbi".
void showTrainingSummary();
// Game statistics, "ccb/StatsScene.ccbi".
void showGameStats();
// Richest, "ccb/RichestScene.ccbi".
void showRichest();
// Achievements, built in code.
void showAchievements();

// Layouts read into a new node for a scene or an overlay, their atlases loaded and their
// loader registered first; null (logged) when the file yields no node. The home menu's (the
// launch's root scene holds it) and the training hint pop-up's.
eng::Node* readHomeMenu();
eng::Node* readTrainingHint();

// Reads a layout file into a new scene and puts it on the screen. Returns the scene, or null
// (logged, the running scene stays) when the file yields no node.
eng::Scene* showLayout(const std::string& file);
// Puts `scene` on the screen in place of the running one.
void show(eng::Scene* scene);

}  // namespace sceneFlow
