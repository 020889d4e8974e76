#pragma once
// Opening a table for the bot in tests.
#include <map>
#include <string>

#include "AutoPlayer.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "GameStatistics.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace autoplayTest {

// Record slots in memory, emptied for each table, so that no table restores what another
// saved and nothing is written to disk.
class FreshRecords : public RecordStore {
public:
    static void install() {
        static FreshRecords store;
        store.records_.clear();
        GameStatistics::setRecordStore(&store);
    }
    void saveRecord(const std::string& key, const std::string& text) override {
        records_[key] = text;
    }
    eng::String* loadRecord(const std::string& key) override {
        auto it = records_.find(key);
        return it == records_.end() ? nullptr : eng::String::create(it->second);
    }

private:
    std::map<std::string, std::string> records_;
};

// A fresh table at a casino, opened as the bot opens it, as in a process started with this
// seed (the generator seeded, the shoe's threshold drawn, the shoe shuffled); one frame run.
inline BJKGamePlayScene* openTable(int desk, unsigned seed) {
    static eng::RecordingAudioEngine audio;
    eng::AudioEngine::setShared(&audio);
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    eng::Director::reset();
    FreshRecords::install();
    Config* config = tableServices::config();
    Config::setRandomSeed(seed);
    config->setRecycleCardsCountLeft(Config::getRandomNumber(90, 120));
    tableServices::applicationStatistics()->setCurSelectedDesk(static_cast<MAP_LEVEL_INDEX>(desk));
    eng::Scene* scene = desktop::openTableForAutoplay();
    auto* table = static_cast<BJKGamePlayScene*>(scene->getChildren().back());
    eng::Director::getInstance()->mainLoop();
    return table;
}

}  // namespace autoplayTest
