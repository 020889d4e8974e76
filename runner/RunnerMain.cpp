#include "RunnerMain.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "AutoPlayer.h"
#include "DesktopHost.h"
#include "RunnerOptions.h"
#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"

namespace desktop {

namespace {

std::string defaultAssetDirectory() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return dir + "assets";
}

}  // namespace

int runnerMain(int argc, char** argv, const WindowLoop& windowLoop, const AskDialog& askDialog) {
    RunnerOptions options;
    std::string error;
    if (!parseRunnerOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "blackjack: %s\n%s", error.c_str(), runnerUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(runnerUsage(), stdout);
        return 0;
    }
    if (!eng::FileUtils::getInstance()->createDirectory(options.dataDir)) {
        std::fprintf(stderr, "blackjack: cannot create the data directory %s\n",
                     options.dataDir.c_str());
        return 1;
    }
    // One game per data folder: a second would write over the saves of the first.
    const eng::DirectoryLock dataFolder(options.dataDir);
    if (!dataFolder.held()) {
        std::fprintf(stderr,
                     "blackjack: the data folder %s is in use by another game; close that one "
                     "first\n",
                     options.dataDir.c_str());
        return 1;
    }
    if (!options.assetDir.empty()) {
        // Missing, not a folder, or a name whose status cannot be read (too long, a link
        // loop, no access): refused with the reason.
        std::error_code failure;
        if (!std::filesystem::is_directory(options.assetDir, failure)) {
            const std::string reason = failure ? failure.message() : "not a folder";
            std::fprintf(stderr, "blackjack: the asset folder %s cannot be used: %s\n",
                         options.assetDir.c_str(), reason.c_str());
            return 1;
        }
    }
    if (options.assetDir.empty()) options.assetDir = defaultAssetDirectory();

    DesktopHost host(options.openUrls);
    // Purchases and the shop go to the sandbox shop: a dialog in a window, the automatic
    // answer of --shop-answer, or nothing headless.
    SandboxShop shop(options.shopAnswer, options.headless ? AskDialog{} : askDialog);
    host.setBuyChipsHandler([&shop] { shop.open(); });
    host.setShopHandler([&shop] { shop.open(); });
    if (options.autoplay) {
        AutoPlayer bot(*options.autoplay, options.bet, std::cout);
        if (options.casino) bot.setCasino(*options.casino);
        if (options.training) bot.playTraining();
        bot.setBuysChips(options.shopAnswer.has_value());
        const int exitCode = runApplication(
            options, host, [&bot](uint64_t) { return bot.step(); }, windowLoop);
        return exitCode != 0 ? exitCode : bot.stopReason() == "done" ? 0 : 1;
    }
    // The launch shows the splash, then the home menu; the quit layer's exit ends the run.
    return runApplication(options, host, {}, windowLoop);
}

}  // namespace desktop
