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
#include "GameApplication.h"
#include "GamePlatform.h"
#include "GameStatistics.h"
#include "RecordingHost.h"
#include "TempDirectory.h"
#include "TouchProbes.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/PreferenceStore.h"

namespace {

// The data files of the directory with their bytes (the preference store beside them keeps
// the advert counts, which training may change).
std::map<std::string, std::string> dataFilesIn(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("GameData_", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(TrainingDataFile, TrainingRunsWriteNothingToTheDataFiles) {
    TempDirectory dir("training-data");
    eng::Director::reset();
    eng::PreferenceStore::resetForTests();
    {
        eng::RecordingAudioEngine audio;
        eng::SettableClock clock(eng::TimeOfDay{1700000000, 0});
        RecordingHost host;
        // The parts the desktop runner gives: the data files of a data directory.
        GamePlatform platform{nullptr, &audio, &clock, nullptr, &host};
        platform.assetDirectory = BJ_ASSETS_DIR;
        platform.dataDirectory = dir.path();
        platform.preferenceDirectory = dir.path();
        platform.seed = 5;
        GameApplication app(platform);
        ASSERT_TRUE(app.launch());
        // The records of a player who has played before: chips, and the first-play help seen
        // (closing it at a first table, training or not, stores that it was seen).
        app.getGameStatistics()->setCash(1234);
        GameStatistics::saveCurrentGameStatistics("Game_Statistics",
                                                  app.getGameStatistics()->toString()->getString());
        GameStatistics::saveCurrentGameStatistics("fistTimeRun", "notFirst");
        for (int frame = 0; frame < 600 && !probes::findOnScreen<BJKMainScene>(); ++frame) {
            eng::Director::getInstance()->mainLoop();
        }
        ASSERT_NE(probes::findOnScreen<BJKMainScene>(), nullptr);
        // The files as they stand once the writer has written every copy of the rotation.
        ASSERT_TRUE(GameStatistics::flushRecordWrites());
        const std::map<std::string, std::string> before = dataFilesIn(dir.path());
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
        // A write the run handed over but the writer has not finished would otherwise go
        // unseen.
        ASSERT_TRUE(GameStatistics::flushRecordWrites());
        EXPECT_EQ(dataFilesIn(dir.path()), before);
    }
    eng::Director::reset();
    eng::PreferenceStore::resetForTests();
}

}  // namespace
