#pragma once
// Every change of screen in one place. Each function builds its screen's scene (loading the
// atlases the screen's layout needs first, and registering the screen's loader under its
// class name before the layout is read) and replaces the running scene at once, or runs it
// when nothing is running yet.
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
// The atlases of the screens a launch goes to next, in the order they are needed: the home
// menu's, the map's and those of the table at the casino last chosen (normal play). The
// splash has them decoded ahead, so that none of these screens decodes them in its first
// frame.
std::vector<std::string> launchAtlases();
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
