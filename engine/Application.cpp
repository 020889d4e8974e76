#include "engine/Application.h"

#include "engine/Log.h"

namespace eng {

namespace {
Application* gInstance = nullptr;
}

Application::Application() {
    if (gInstance) {
        log("Application: a second application object was created; the first stays current");
        return;
    }
    gInstance = this;
}

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

bool Application::launch() {
    if (launched_) return launchResult_;
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

void Application::enterBackground() {
    if (!launched_ || inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!launched_ || !inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

}  // namespace eng
