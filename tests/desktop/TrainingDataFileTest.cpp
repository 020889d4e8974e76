// Training plays with chips that are never kept: a bot's training runs, from the home menu's
// training button to the quit layer's exit, leave the data files on disk as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "AutoPlayer.h"
#include "BJKMainScene.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameDataMananger.h"
#include "GamePlatform.h"
#include "GameStatistics.h"
#include "RecordingHost.h"
#include "TempDirectory.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PreferenceStore.h"

namespace {

// Every file of the directory with its bytes.
std::map<std::string, std::string> filesIn(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(TrainingDataFile, TrainingRunsWriteNothingToTheDataFiles) {
    TempDirectory dir("training-data");
    eng::Director::reset();
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    eng::FileUtils::getInstance()->setWritablePath(dir.path() + "/");
    eng::PreferenceStore::resetForTests();
    GameDataMananger::purgeSharedGameDataMananger();
    Config::setRandomSeed(5);
    {
        eng::RecordingAudioEngine audio;
        eng::SettableClock clock(eng::TimeOfDay{1700000000, 0});
        RecordingHost host;
        GameApplication app(GamePlatform{DataFileRecordStore::shared(), &audio, &clock, nullptr,
                                         &host});
        ASSERT_TRUE(app.launch());
        // The records of a player who has played before: chips, and the first-play help seen
        // (closing it at a first table, training or not, stores that it was seen).
        app.getGameStatistics()->setCash(1234);
        GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                                  app.getGameStatistics()->toString()->getString());
        GameStatistics::saveCurrentGameStatistics("fistTimeRun", "notFirst");
        for (int frame = 0; frame < 600 && !desktop::findOnScreen<BJKMainScene>(); ++frame) {
            eng::Director::getInstance()->mainLoop();
        }
        ASSERT_NE(desktop::findOnScreen<BJKMainScene>(), nullptr);
        const std::map<std::string, std::string> before = filesIn(dir.path());
        ASSERT_FALSE(before.empty());

        std::ostringstream out;
        desktop::AutoPlayer bot(60, std::nullopt, out);
        bot.playTraining();
        for (int frame = 0; frame < 200000 && bot.step(); ++frame) {
            eng::Director::getInstance()->mainLoop();
        }
        ASSERT_EQ(bot.stopReason(), "done") << out.str();
        EXPECT_NE(out.str().find("training run "), std::string::npos) << "a run came to its end";
        EXPECT_EQ(app.getGameStatistics()->getCash(), 1234);
        EXPECT_EQ(filesIn(dir.path()), before);
    }
    eng::Director::reset();
    GameStatistics::setRecordStore(nullptr);
    GameDataMananger::purgeSharedGameDataMananger();
    eng::PreferenceStore::resetForTests();
    eng::FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
