#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"

namespace {

class RecordingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        events.push_back("launched");
        return launchResult;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }

    std::vector<std::string> events;
    bool launchResult = true;
};

TEST(Application, TheConstructedObjectIsTheSharedOne) {
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
    {
        RecordingApp app;
        EXPECT_EQ(eng::Application::getInstance(), &app);
        std::vector<std::string> logs;
        auto old = eng::setLogSink([&](const std::string& line) { logs.push_back(line); });
        {
            RecordingApp second;
            EXPECT_EQ(eng::Application::getInstance(), &app);
        }
        eng::setLogSink(old);
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(eng::Application::getInstance(), &app);
    }
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

// Hosts report focus changes as they come (lost focus, then minimised); the game hears each
// change of state once, and nothing before the launch.
TEST(Application, HostHooksReportEachChangeOnce) {
    RecordingApp app;
    app.enterBackground();
    app.enterForeground();
    EXPECT_TRUE(app.events.empty());

    app.launchResult = false;
    EXPECT_FALSE(app.launch());
    EXPECT_FALSE(app.launch());  // once only, same answer
    EXPECT_TRUE(app.hasLaunched());
    app.enterForeground();  // already in the foreground
    app.enterBackground();
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    app.enterForeground();
    app.enterBackground();
    EXPECT_EQ(app.events,
              (std::vector<std::string>{"launched", "background", "foreground", "background"}));
}

}  // namespace
