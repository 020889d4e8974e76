#include "SceneFlow.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "BJKAchievementScene.h"
#include "BJKBrokeLayer.h"
#include "BJKGamePlayScene.h"
#include "BJKGameStatsScene.h"
#include "BJKHelpScene.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "BJKRichestScene.h"
#include "BJKStatisticsScene.h"
#include "BJKTrainingCloseLayer.h"
#include "BJKTrainingHintLayer.h"
#include "Config.h"
#include "GameApplication.h"
#include "SplashScene.h"
#include "engine/Director.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

constexpr std::initializer_list<const char*> kHomeMenuAtlases = {"homepage.plist",
                                                                 "homepageGetChips.plist"};
constexpr std::initializer_list<const char*> kMapAtlases = {"mapItem.plist"};
// The backgrounds the home menu's and the map's layouts name, pictures of their own.
constexpr const char* kHomeMenuBackground = "ui/home_bg.png";
constexpr const char* kMapBackground = "ui/map_bg.png";
// The pictures outside any atlas that screens keep: each goes when no screen near shows it.
constexpr std::initializer_list<const char*> kSinglePictures = {
    SplashScene::kPicture, kHomeMenuBackground, kMapBackground};

// What a screen keeps: atlases (".plist") and single pictures.
using Pictures = std::vector<std::string>;

Pictures picturesOf(std::initializer_list<Pictures> groups) {
    Pictures all;
    for (const Pictures& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

bool isAtlas(const std::string& name) {
    const std::string suffix = ".plist";
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const Pictures& homeMenuPictures() {
    static const Pictures pictures = picturesOf(
        {Pictures(kHomeMenuAtlases.begin(), kHomeMenuAtlases.end()), {kHomeMenuBackground}});
    return pictures;
}

const Pictures& mapPictures() {
    static const Pictures pictures =
        picturesOf({Pictures(kMapAtlases.begin(), kMapAtlases.end()), {kMapBackground}});
    return pictures;
}

// The table's, at the casino last chosen in normal play.
Pictures tableAtlases(bool normalPlay) {
    const int desk = GameApplication::getInstance()->getGameStatistics()->getCurSelectedDesk();
    return BJKGamePlayScene::atlasFiles(normalPlay, desk);
}

// The pictures still to be decoded ahead, one a frame.
Pictures& picturesAhead() {
    static Pictures queue;
    return queue;
}

constexpr const char* kLetGoTimer = "letGoOfPictures";
constexpr const char* kDecodeAheadTimer = "decodeAhead";

void decodeNextAhead() {
    Pictures& queue = picturesAhead();
    if (queue.empty()) {
        eng::Director::getInstance()->getScheduler()->unschedule(nullptr, kDecodeAheadTimer);
        return;
    }
    const std::string next = queue.front();
    queue.erase(queue.begin());
    if (isAtlas(next)) {
        eng::SpriteFrameCache::getInstance()->preloadSpriteFramesWithFile(next);
    } else {
        eng::TextureCache::getInstance()->preloadImage(next);
    }
}

// Two frames from now: the pictures loaded that are in neither `near` nor `ahead` are let go
// of (an atlas's frames and texture, a single picture's texture unless something still draws
// from it); then, one a frame, those of `ahead` are decoded ahead. `near` is what the screen
// shows and `ahead` what the screens it leads to show.
void keepPictures(Pictures near, Pictures ahead) {
    picturesAhead().clear();
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    scheduler->unschedule(nullptr, kDecodeAheadTimer);
    scheduler->scheduleOnce(
        nullptr, kLetGoTimer,
        [near = std::move(near), ahead = std::move(ahead)](float) {
            auto kept = [&](const std::string& name) {
                return std::find(near.begin(), near.end(), name) != near.end() ||
                       std::find(ahead.begin(), ahead.end(), name) != ahead.end();
            };
            eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
            for (const std::string& atlas : frames->loadedFiles())
                if (!kept(atlas)) frames->releaseSpriteFramesFromFile(atlas);
            for (const char* picture : kSinglePictures)
                if (!kept(picture))
                    eng::TextureCache::getInstance()->removeTextureIfUnused(picture);
            picturesAhead() = ahead;
            eng::Director::getInstance()->getScheduler()->schedule(
                nullptr, kDecodeAheadTimer, [](float) { decodeNextAhead(); }, 0);
        },
        2 * eng::Director::kFrameDelta);
}

void loadAtlases(std::initializer_list<const char*> atlases) {
    for (const char* atlas : atlases)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
}

// A layout file read into a new node; null, logged, when it yields none.
eng::Node* readLayout(const char* file) {
    eng::Node* root = eng::LayoutReader::readNodeGraphFromFile(file);
    if (!root) eng::log("cannot open %s", file);
    return root;
}

// Registers the loader of a layout screen under its class name.
template <class Screen>
void registerScreen(const char* className) {
    eng::LayoutReader::registerLoader(className, [] { return Screen::create(); });
}

}  // namespace

namespace sceneFlow {

void show(eng::Scene* scene) {
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

eng::Scene* showLayout(const std::string& file) {
    eng::Node* root = readLayout(file.c_str());
    if (!root) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(root);
    show(scene);
    return scene;
}

void showHomeMenu() {
    if (eng::Node* home = readHomeMenu()) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(home);
        show(scene);
    }
}

void showMap() {
    loadAtlases(kMapAtlases);
    keepPictures(mapPictures(), picturesOf({tableAtlases(true), homeMenuPictures()}));
    registerScreen<BJKMapScene>("BJKMapScene");
    showLayout("ccb/mapScene.ccbi");
}

void showTable(GAME_MODE_INDEX mode) {
    GameApplication::getInstance()->getConfig()->setCurPlayMode(mode);
    show(BJKGamePlayScene::scene());
    // Back to the map or the home menu; the broke layer shows the home menu's pictures.
    keepPictures(tableAtlases(mode != GAME_MODE_TRAINING),
                 picturesOf({mapPictures(), homeMenuPictures()}));
}

void showHelp() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKHelpScene>("BJKHelpScene");
    showLayout("ccb/helpScene.ccbi");
}

void showStatisticsHub() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKStatisticsScene>("BJKStatisticsScene");
    showLayout("ccb/StatisticsScene.ccbi");
}

void showBrokeLayer() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKBrokeLayer>("BJKBrokeLayer");
    showLayout("ccb/brokeLayer.ccbi");
}

void showTrainingSummary() {
    loadAtlases({"trainingHitAndClose.plist", "trainCupIcon.plist"});
    registerScreen<BJKTrainingCloseLayer>("BJKTrainingCloseLayer");
    showLayout("ccb/trainingCloseLayer.ccbi");
}

void showSplash() {
    show(SplashScene::scene());
}

void decodeAheadFromSplash() {
    keepPictures({SplashScene::kPicture}, picturesOf({homeMenuPictures(), mapPictures()}));
}

bool decodingAhead() {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    return scheduler->isScheduled(nullptr, kLetGoTimer) ||
           scheduler->isScheduled(nullptr, kDecodeAheadTimer) ||
           eng::TextureCache::getInstance()->pendingPreloads() > 0;
}

eng::Node* readHomeMenu() {
    loadAtlases(kHomeMenuAtlases);
    // The training table is a button away too, but its pictures are most of the game's:
    // it decodes them as it opens.
    keepPictures(homeMenuPictures(), mapPictures());
    registerScreen<BJKMainScene>("BJKMainScene");
    return readLayout("ccb/mainScene.ccbi");
}

eng::Node* readTrainingHint() {
    loadAtlases({"trainingHitAndClose.plist"});
    registerScreen<BJKTrainingHintLayer>("BJKTrainingHintLayer");
    return readLayout("ccb/trainingHitLayer.ccbi");
}

void showGameStats() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKGameStatsScene>("BJKGameStatsScene");
    showLayout("ccb/StatsScene.ccbi");
}

void showRichest() {
    loadAtlases({"homepage.plist"});
    registerScreen<BJKRichestScene>("BJKRichestScene");
    showLayout("ccb/RichestScene.ccbi");
}

void showAchievements() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(BJKAchievementScene::create());
    show(scene);
}

}  // namespace sceneFlow
