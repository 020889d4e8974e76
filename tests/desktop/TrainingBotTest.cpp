// The bot in training: every decision follows a hint pop-up it opened, and each run's end is
// written with the figures of its summary before the bot plays on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "AutoPlayerTestSupport.h"
#include "BJKGamePlayScene.h"
#include "BJKTrainingHintLayer.h"
#include "ScreenTestSupport.h"
#include "WinRate.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

BJKTrainingHintLayer* hintOnScreen() {
    return screenTest::childOf<BJKTrainingHintLayer>(screenTest::onScreen<BJKGamePlayScene>());
}

// The number after `name ` in a line (up to the next "," or " |").
int number(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + " ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + name.size() + 1);
}

TEST(TrainingBot, DecidesByThePopUpAndGoesOnFromEverySummary) {
    autoplayTest::AssetsApplication app;
    eng::Director::reset();
    autoplayTest::FreshRecords::install();
    Config::setRandomSeed(3);
    std::ostringstream out;
    desktop::AutoPlayer bot(400, std::nullopt, out);
    bot.playTraining();
    int popUps = 0;
    const BJKTrainingHintLayer* lastHint = nullptr;
    for (int frame = 0; frame < 400000 && bot.step(); ++frame) {
        const BJKTrainingHintLayer* hint = hintOnScreen();
        popUps += hint && hint != lastHint;
        lastHint = hint;
        eng::Director::getInstance()->mainLoop();
    }
    ASSERT_EQ(bot.stopReason(), "done") << out.str();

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
