// A run whose saves fail on a full disk (a file-size limit, which holds for root too): the
// player is told on screen, the runner ends with an error, and the copies already on disk
// stay as they were.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "RecordingHost.h"
#include "Runner.h"
#include "SaveFailureNotice.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "tests/SkipOnWeb.h"

namespace {

TEST(SaveFailureScreenshot, AFullDiskIsToldOnScreenAndTheRunFails) {
    SKIP_ON_WEB("process limits");
    const std::string dir = testing::TempDir() + "save-failure-" + std::to_string(getpid());
    ASSERT_TRUE(eng::FileUtils::getInstance()->createDirectory(dir));
    const std::string path = dir + "/save-failure.png";
    desktop::RunnerOptions options;
    options.headless = true;
    options.assetDir = BJ_ASSETS_DIR;
    options.dataDir = dir;
    options.frames = 90;  // the splash and the home menu
    options.screenshot = path;

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    auto limit = [&saved](rlim_t bytes) {
        rlimit small = saved;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    };
    bool noticeShown = false;
    int exitCode = 0;
    {
        RecordingHost host;
        limit(16);
        exitCode = desktop::runApplication(options, host, [&](uint64_t frame) {
            // Going to the background saves; back at once, the screen shows the notice.
            if (frame == 10) {
                eng::Application::getInstance()->enterBackground();
                eng::Application::getInstance()->enterForeground();
            }
            if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
                noticeShown = noticeShown || scene->getChildByTag(SaveFailureNotice::kTag);
            }
            // The screenshot at the end needs the disk again.
            if (frame == 60) limit(saved.rlim_cur);
            return true;
        });
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_TRUE(noticeShown);
    EXPECT_NE(exitCode, 0);

    eng::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    // The dark bar across the top, with the white words on it.
    const eng::Color4B bar = image.getPixel(20, 10);
    EXPECT_LT(bar.r + bar.g + bar.b, 3 * 40);
    int white = 0;
    for (int y = 0; y < 44; ++y) {
        for (int x = 100; x < 700; ++x) {
            const eng::Color4B p = image.getPixel(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    }
    EXPECT_GT(white, 200);
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(dir)) {
        std::remove((dir + "/" + name).c_str());
    }
    rmdir(dir.c_str());
}

}  // namespace
