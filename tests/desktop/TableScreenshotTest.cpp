#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "AutoPlayer.h"
#include "AutoPlayerTestSupport.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "RecordingHost.h"
#include "Runner.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace {

// The runner, headless, launches as the play command does; touches on the home menu's play
// button and the map's first casino open the table, and the runner saves its last frame
// offscreen: on a first run the first-play help panel, with its gold title, covers the table.
TEST(TableScreenshot, FirstRunShowsTheHelpPanel) {
    const std::string dir = testing::TempDir() + "table-shot-" + std::to_string(getpid());
    ASSERT_TRUE(eng::FileUtils::getInstance()->createDirectory(dir));
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    const std::string path = dir + "/table.png";
    desktop::RunnerOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.frames = 100;  // the splash, two touches, half a second at the table
    options.screenshot = path;
    {
        RecordingHost host;
        ASSERT_EQ(desktop::runApplication(options, host,
                                          [](uint64_t) {
                                              using probes::findOnScreen;
                                              if (auto* home = probes::findOnScreen<BJKMainScene>()) {
                                                  probes::tapNode(home->getplayItem());
                                              } else if (auto* map = probes::findOnScreen<BJKMapScene>()) {
                                                  probes::tapNode(map->getCasinoItem(1));
                                              }
                                              return true;
                                          }),
                  0);
    }
    eng::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    ASSERT_EQ(image.getWidth(), 800);
    ASSERT_EQ(image.getHeight(), 480);
    const eng::Color4B panel = image.getPixel(400, 300);
    EXPECT_LT(panel.r + panel.g + panel.b, 3 * 90);
    int gold = 0;
    for (int y = 60; y < 130; ++y) {
        for (int x = 250; x < 550; ++x) {
            const eng::Color4B p = image.getPixel(x, y);
            if (p.r > 180 && p.g > 130 && p.b < 110) ++gold;
        }
    }
    EXPECT_GT(gold, 20);
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(dir)) {
        std::remove((dir + "/" + name).c_str());
    }
    rmdir(dir.c_str());
}

}  // namespace
