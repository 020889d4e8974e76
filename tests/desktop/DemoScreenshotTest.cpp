#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "DemoApp.h"
#include "Runner.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace {

// The demo table, run headless until both cards have landed and saved offscreen, shows the
// green felt, the white face of the first card and the title on the rail.
TEST(DemoScreenshot, ShowsFeltCardAndTitle) {
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    const std::string path = testing::TempDir() + "demo-" + std::to_string(getpid()) + ".png";
    desktop::RunnerOptions options;
    options.headless = true;
    options.frames = 90;
    options.screenshot = path;
    desktop::DemoApp app;
    ASSERT_EQ(desktop::runApplication(app, options), 0);

    eng::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    std::remove(path.c_str());
    ASSERT_EQ(image.getWidth(), 800);
    ASSERT_EQ(image.getHeight(), 480);

    const eng::Color4B felt = image.getPixel(100, 240);
    EXPECT_GT(felt.g, felt.r + 30);
    EXPECT_GT(felt.g, felt.b + 30);
    const eng::Color4B card = image.getPixel(290, 340);  // lower left of the first card
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 200);
    EXPECT_GT(card.b, 200);
    int whiteInTitle = 0;
    for (int x = 200; x < 600; ++x) {
        if (image.getPixel(x, 22).r > 200) ++whiteInTitle;
    }
    EXPECT_GT(whiteInTitle, 10);
}

}  // namespace
