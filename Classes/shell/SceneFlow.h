#pragma once
// Every change of screen in one place. Each function builds its screen's scene (loading the
// atlases the screen's layout needs first, and registering the screen's loader under its
// class name before the layout is read) and replaces the running scene at once, or runs it
// when nothing is running yet.
#include <string>

#include "GameEnums.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace sceneFlow {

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

// Reads a layout file into a new scene and puts it on the screen. Returns the scene, or null
// (logged, the running scene stays) when the file yields no node.
eng::Scene* showLayout(const std::string& file);
// Puts `scene` on the screen in place of the running one.
void show(eng::Scene* scene);

// --- Shell: launch and the home menu.
// The splash, the first screen of a launch.
void showSplash();
// The home menu's layout read into a new node (its atlases loaded and its loader registered
// first), or null (logged) when the file yields no node.
eng::Node* readHomeMenu();
// --- End of shell.

}  // namespace sceneFlow
