// The bot in training, from the home menu's training button: every decision follows a hint
// pop-up it opened, and each run's end is written with the figures of its summary before the
// bot plays on; at the end it leaves through the quit layer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "AutoPlayerTestSupport.h"
#include "BJKGamePlayScene.h"
#include "BJKMainScene.h"
#include "BJKTrainingHintLayer.h"
#include "WinRate.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

// The number after `name ` in a line (up to the next "," or " |").
int number(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + " ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + name.size() + 1);
}

TEST(TrainingBot, DecidesByThePopUpAndGoesOnFromEverySummary) {
    // Launched: the bot walks from the splash to the home menu's training button.
    Config::setRandomSeed(3);
    autoplayTest::AssetsApplication app;
    std::ostringstream out;
    desktop::AutoPlayer bot(400, std::nullopt, out);
    bot.playTraining();
    int popUps = 0;
    const BJKTrainingHintLayer* lastHint = nullptr;
    bool homeBeforeTable = false, tableSeen = false;
    for (int frame = 0; frame < 400000; ++frame) {
        tableSeen |= probes::runningTable() != nullptr;
        homeBeforeTable |= !tableSeen && probes::findOnScreen<BJKMainScene>() != nullptr;
        if (!bot.step()) break;
        const BJKTrainingHintLayer* hint = probes::findOnScreen<BJKTrainingHintLayer>();
        popUps += hint && hint != lastHint;
        lastHint = hint;
        eng::Director::getInstance()->mainLoop();
    }
    ASSERT_EQ(bot.stopReason(), "done") << out.str();
    EXPECT_TRUE(homeBeforeTable);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());

    std::istringstream lines(out.str());
    int decisions = 0, handsInRun = 0, runs = 0, lastCash = -1;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("hand ", 0) == 0) {
            const std::size_t at = line.find("actions ") + 8;
            const std::string actions = line.substr(at, line.find(" |", at) - at);
            if (actions != "-") decisions += static_cast<int>(actions.size());
            lastCash = number(line, "| cash");
            ++handsInRun;
        } else if (line.rfind("training run ", 0) == 0) {
            SCOPED_TRACE(line);
            ++runs;
            const bool won = line.find("ended: won") != std::string::npos;
            EXPECT_TRUE(won ? lastCash >= 20 : lastCash == 0);
            EXPECT_EQ(number(line, "played"), handsInRun);
            EXPECT_NE(line.find(", win rate " + winRateText(number(line, ", won"), handsInRun)),
                      std::string::npos);
            handsInRun = 0;
        }
    }
    EXPECT_GE(runs, 2) << out.str();
    EXPECT_GE(popUps, decisions);
    EXPECT_GT(decisions, 100);
}

}  // namespace
