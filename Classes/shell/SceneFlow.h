#pragma once
// Every change of screen in one place. Each function builds its screen's scene (loading the
// atlases the screen's layout needs first, and registering the screen's loader under its
// class name before the layout is read) and replaces the running scene at once, or runs it
// when nothing is running yet.
#include <initializer_list>
#include <string>

#include "GameEnums.h"
#include "engine/LayoutReader.h"

namespace eng {
class Scene;
}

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

// --- Training and statistics screens.
// Adds the atlases to the sprite-frame cache, registers `loader` under `className` and reads
// `file`. Returns the root node, or null (logged) when the file yields none.
eng::Node* readScreenLayout(const std::string& file, const std::string& className,
                            const eng::LayoutReader::Factory& loader,
                            std::initializer_list<const char*> atlases);
// The same, put on the screen in a new scene; the running scene stays when nothing was read.
eng::Scene* showScreenLayout(const std::string& file, const std::string& className,
                             const eng::LayoutReader::Factory& loader,
                             std::initializer_list<const char*> atlases);
// Game statistics, "ccb/StatsScene.ccbi".
void showGameStats();
// Richest, "ccb/RichestScene.ccbi".
void showRichest();
// Achievements, built in code.
void showAchievements();
// --- End of training and statistics screens.

}  // namespace sceneFlow
