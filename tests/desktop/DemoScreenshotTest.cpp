#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "DemoApp.h"
#include "Runner.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace {

// The demo scene, run headless for 45 frames and saved offscreen, shows the felt, the moving
// card (at x = 200 + 400 * 45 / 60 by then) and the title.
TEST(DemoScreenshot, ShowsFeltCardAndTitle) {
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    const std::string path = testing::TempDir() + "demo-" + std::to_string(getpid()) + ".png";
    desktop::RunnerOptions options;
    options.headless = true;
    options.frames = 45;
    options.screenshot = path;
    desktop::DemoApp app;
    ASSERT_EQ(desktop::runApplication(app, options), 0);

    eng::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    std::remove(path.c_str());
    ASSERT_EQ(image.getWidth(), 800);
    ASSERT_EQ(image.getHeight(), 480);

    const eng::Color4B felt = image.getPixel(20, 240);
    EXPECT_EQ(felt, eng::Color4B(16, 92, 52, 255));
    const eng::Color4B card = image.getPixel(450, 320);  // lower left, inside the card
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 200);
    EXPECT_GT(card.b, 200);
    int whiteInTitle = 0;
    for (int x = 200; x < 600; ++x) {
        if (image.getPixel(x, 40).r > 200) ++whiteInTitle;
    }
    EXPECT_GT(whiteInTitle, 10);
}

}  // namespace
