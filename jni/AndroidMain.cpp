// The Android start-up's main, which SDL's Android port calls (as SDL_main) on its own thread
// once the activity has loaded libSDL2.so and libmain.so. Built only for Android: everything
// it does beyond answering the platform calls is in AndroidStartup.cpp, tested on the desktop.
#include <SDL.h>
#include <SDL_system.h>
#include <android/log.h>
#include <unistd.h>

#include <filesystem>

#include "AndroidEntry.h"
#include "AndroidStartup.h"
#include "JniHost.h"
#include "engine/Log.h"

namespace {

class SdlStartupPlatform : public jniglue::StartupPlatform {
public:
    std::string internalStoragePath() override {
        const char* path = SDL_AndroidGetInternalStoragePath();
        return path ? path : "";
    }
    bool isWritableDirectory(const std::string& path) override {
        std::error_code error;
        return std::filesystem::is_directory(path, error) &&
               ::access(path.c_str(), W_OK | X_OK) == 0;
    }
    // SDL_RWFromFile reads a relative path from the APK's assets.
    bool readAsset(const std::string& path, std::string& bytes) override {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) return false;
        const Sint64 size = SDL_RWsize(file);
        bool read = size >= 0;
        if (read) {
            bytes.resize(static_cast<std::size_t>(size));
            read = size == 0 || SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
        }
        SDL_RWclose(file);
        return read;
    }
    void showError(const std::string& text) override {
        eng::log("android: %s", text.c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Blackjack", text.c_str(), nullptr);
    }
};

}  // namespace

int main(int, char**) {
    // The engine's log lines go to the phone's log, where adb logcat shows them.
    eng::setLogSink([](const std::string& line) {
        __android_log_write(ANDROID_LOG_INFO, "blackjack", line.c_str());
    });
    // The table is drawn for a landscape screen: SDL is not to turn the window upright.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SdlStartupPlatform platform;
    jniglue::JniHost* host = jniglue::host();
    if (!host) {
        platform.showError("The game's library was loaded without its activity.");
        return 1;
    }
    return jniglue::androidMain(platform, *host, desktop::runWindowAt60Hz);
}
