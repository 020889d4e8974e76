#pragma once
// Opening a table for the bot in tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameStatistics.h"
#include "TestApplication.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace autoplayTest {

// Record slots in memory, emptied for each table, so that no table restores what another
// saved and nothing is written to disk.
struct FreshRecords {
    static void install() {
        static MemoryRecordStore store;
        store.clear();
        GameStatistics::setRecordStore(&store);
    }
};

// An application on the real asset pack, whose resource table its sound front end reads
// when it is made.
struct AssetsApplication {
    AssetsApplication() {
        eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
        app = std::make_unique<TestApplication>();
        app->launch();
    }
    std::unique_ptr<TestApplication> app;
};

// A fresh table at a casino, opened as the bot opens it, as in a process started with this
// seed (the generator seeded, the shoe's threshold drawn, the shoe shuffled); one frame run.
inline BJKGamePlayScene* openTable(int desk, unsigned seed) {
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    eng::Director::reset();
    FreshRecords::install();
    Config* config = tableServices::config();
    Config::setRandomSeed(seed);
    config->setRecycleCardsCountLeft(Config::getRandomNumber(90, 120));
    tableServices::applicationStatistics()->setCurSelectedDesk(static_cast<MAP_LEVEL_INDEX>(desk));
    eng::Scene* scene = probes::openTableInNormalPlay();
    auto* table = static_cast<BJKGamePlayScene*>(scene->getChildren().back());
    eng::Director::getInstance()->mainLoop();
    return table;
}

// The next cards dealt, in order, by rank.
inline void stackShoe(BJKGamePlayScene* table, const std::vector<int>& ranks) {
    eng::Array* shoe = table->getpokerCardList_NotDeal();
    std::size_t placed = 0;
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank, ++placed) {
        for (std::size_t i = shoe->count() - placed; i-- > 0;) {
            auto* card = static_cast<BJKPokerCard*>(shoe->objectAtIndex(i));
            if (card->getcardValue() != *rank) continue;
            card->retain();
            shoe->removeObjectAtIndex(i);
            shoe->addObject(card);
            card->release();
            break;
        }
    }
}

}  // namespace autoplayTest
