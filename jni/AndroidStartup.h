#pragma once
// The Android start-up: the data folder, the asset pack out of the APK, then the runner in
// SDL's window with the JNI host. Its platform calls go through StartupPlatform, which SDL's
// Android port answers on a phone (AndroidMain.cpp) and a test answers here.
#include <string>

#include "Runner.h"

class GameHost;

namespace jniglue {

class StartupPlatform {
public:
    virtual ~StartupPlatform() = default;
    // The app's private files folder ("/data/user/0/<package>/files"); empty when unknown.
    virtual std::string internalStoragePath() = 0;
    // Whether the app may make and write files in the folder `path`.
    virtual bool isWritableDirectory(const std::string& path) = 0;
    // The whole file at `path` among the APK's assets; false when there is none.
    virtual bool readAsset(const std::string& path, std::string& bytes) = 0;
    // Tells the player why the game cannot start.
    virtual void showError(const std::string& text) = 0;
};

// The asset pack's index among the APK's assets, and in a complete copy: the line
// "asset pack <version>", then a line "<size> <path>" per file (cmake/AssetPackIndex.cmake
// writes it at build time).
inline constexpr const char* kAssetPackIndex = "asset-pack.txt";

// The data folder: "/data/data/<package>/", where the game's data files have always been,
// so that an update finds the player's chips. When the app may not write there (a second
// user of the phone or a work profile, whose folder is elsewhere), the folder above the
// private files folder, which is the same folder as that user sees it. Ends in "/".
std::string chooseDataDirectory(StartupPlatform& platform, const std::string& packageId);

// Makes `destination` hold the APK's asset pack: nothing is copied when it holds a complete
// copy of the pack's version already; otherwise the pack is copied into "<destination>.partial"
// (each file synced), its index written last, and that folder renamed over `destination`, so
// a copy cut short (the process killed, the disk full) is never used: the next start copies
// again. False, with a log line, when the pack cannot be copied (the older copy is left as it
// was).
bool copyAssetPack(StartupPlatform& platform, const std::string& destination);

// The whole start-up: the data folder, the asset pack in "<data folder>assets", then the
// runner in a window on `host`, its frames run by `windowLoop`. Returns the exit code.
int androidMain(StartupPlatform& platform, GameHost& host, const desktop::WindowLoop& windowLoop);

}  // namespace jniglue
