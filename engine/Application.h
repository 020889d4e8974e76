#pragma once
// The application base class. The game derives its one application object from it; the
// host (desktop runner, Android glue, tests) drives it through launch(), enterBackground()
// and enterForeground(), which call the virtual notifications.
//
// The host may report a state it is already in (a window that loses focus and is then
// minimised reports two background events); the repeats are dropped here, so the game hears
// each change once. Nothing is reported before the launch.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object of the process (the first one constructed that still exists),
    // or null.
    static Application* getInstance();

    // Called once when the app has finished launching; the result is the host's success flag.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Host hooks. launch() runs the launch notification once; later calls return its result.
    bool launch();
    void enterBackground();
    void enterForeground();

    bool hasLaunched() const { return launched_; }
    bool isInBackground() const { return inBackground_; }

private:
    bool launched_ = false;
    bool launchResult_ = false;
    bool inBackground_ = false;
};

}  // namespace eng
