// The runner in the browser: the page's main loop runs the window's frames and the page's
// visibility stands for the window's focus; the data directory goes back to IndexedDB after
// every frame that changed it and after going to the background. The sandbox shop asks in a
// dialog of the page.
#include <cstdlib>
#include <memory>
#include <string>

#include "GameApplication.h"
#include "RunnerMain.h"
#include "web/BrowserHost.h"

namespace {

[[noreturn]] int runInBrowser(std::unique_ptr<desktop::WindowedRun> owned) {
    // The page's main loop runs the frames after this call has gone: the run stays with it.
    desktop::WindowedRun* run = owned.release();
    const std::string dataDir = run->dataDirectory();
    // The window here, the app's launch in the first animation frame: two tasks of the page
    // rather than one long one.
    if (int exitCode = run->openWindow(); exitCode != 0) std::exit(run->close(exitCode));
    web::runMainLoop(
        [run, dataDir] {
            if (int exitCode = run->launch(); exitCode != 0) std::exit(run->close(exitCode));
            web::setVisibilityHandler([run, dataDir](bool visible) {
                if (visible) {
                    run->app().enterForeground();
                } else {
                    run->app().enterBackground();
                    web::saveDataIfChanged(dataDir);
                }
            });
        },
        [run, dataDir] {
            bool more = run->frame();
            web::saveDataIfChanged(dataDir);
            return more;
        },
        [run, dataDir] {
            run->close(0);
            web::saveDataIfChanged(dataDir);
        });
}

}  // namespace

int main(int argc, char** argv) {
    return desktop::runnerMain(argc, argv, runInBrowser, web::askInPage);
}
