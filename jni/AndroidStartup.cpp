#include "AndroidStartup.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "BuildSettings.h"
#include "RunnerOptions.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace jniglue {

namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexHeader = "asset pack ";
// The index is a few kilobytes; anything larger is not one.
constexpr std::size_t kMaxIndexBytes = 1 << 20;

struct PackFile {
    std::size_t size = 0;
    std::string path;
};

struct PackIndex {
    std::string version;
    std::vector<PackFile> files;
};

// A relative path inside the pack: no absolute path, no "..", nothing empty.
bool isInsidePack(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    for (const fs::path& part : fs::path(path)) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

bool parseIndex(const std::string& text, PackIndex& index) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line.rfind(kIndexHeader, 0) != 0) return false;
    index.version = line.substr(std::strlen(kIndexHeader));
    if (index.version.empty()) return false;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        if (space == 0 || space == std::string::npos) return false;
        PackFile file;
        for (std::size_t i = 0; i < space; ++i) {
            if (line[i] < '0' || line[i] > '9') return false;
            file.size = file.size * 10 + static_cast<std::size_t>(line[i] - '0');
        }
        file.path = line.substr(space + 1);
        if (!isInsidePack(file.path)) return false;
        index.files.push_back(std::move(file));
    }
    return !index.files.empty();
}

// The version of the complete copy in `destination`, or empty.
std::string installedVersion(const std::string& destination) {
    std::string text;
    PackIndex index;
    if (!eng::readFile(destination + "/" + kAssetPackIndex, text, kMaxIndexBytes)) return "";
    return parseIndex(text, index) ? index.version : "";
}

bool copyInto(StartupPlatform& platform, const PackIndex& index, const std::string& indexText,
              const std::string& partial) {
    std::error_code error;
    fs::create_directories(partial, error);
    if (error) {
        eng::log("android: cannot make the asset pack's folder: %s", error.message().c_str());
        return false;
    }
    std::string bytes;
    for (const PackFile& file : index.files) {
        if (!platform.readAsset(file.path, bytes)) {
            eng::log("android: the APK's asset pack has no %s", file.path.c_str());
            return false;
        }
        if (bytes.size() != file.size) {
            eng::log("android: %s in the APK holds %zu bytes, its index says %zu",
                     file.path.c_str(), bytes.size(), file.size);
            return false;
        }
        const fs::path target = fs::path(partial) / file.path;
        fs::create_directories(target.parent_path(), error);
        int writeError = 0;
        if (error || !eng::writeFileAtomically(target.string(), bytes, &writeError)) {
            eng::log("android: cannot copy %s out of the APK: %s", file.path.c_str(),
                     error ? error.message().c_str() : std::strerror(writeError));
            return false;
        }
    }
    // Last: the index marks the copy complete.
    return eng::writeFileAtomically(partial + "/" + kAssetPackIndex, indexText);
}

}  // namespace

std::string chooseDataDirectory(StartupPlatform& platform, const std::string& packageId) {
    const std::string fixed = "/data/data/" + packageId + "/";
    if (platform.isWritableDirectory(fixed)) return fixed;
    const std::string files = platform.internalStoragePath();
    const fs::path own = fs::path(files).parent_path();
    if (!files.empty() && !own.empty() && platform.isWritableDirectory(own.string())) {
        // Paths are not logged: they hold the package identifier, the data file's password.
        eng::log("android: the fixed data folder is not this user's: the private one is used");
        return own.string() + "/";
    }
    eng::log("android: no data folder the app may write in: saves will fail");
    return fixed;
}

bool copyAssetPack(StartupPlatform& platform, const std::string& destination) {
    std::string indexText;
    PackIndex index;
    if (!platform.readAsset(kAssetPackIndex, indexText) || indexText.size() > kMaxIndexBytes ||
        !parseIndex(indexText, index)) {
        eng::log("android: the APK's asset pack index %s is missing or damaged", kAssetPackIndex);
        return false;
    }
    if (installedVersion(destination) == index.version) return true;
    eng::log("android: copying the asset pack %s (%zu files) out of the APK", index.version.c_str(),
             index.files.size());
    const std::string partial = destination + ".partial";
    std::error_code error;
    fs::remove_all(partial, error);  // what a copy cut short left
    const bool copied = copyInto(platform, index, indexText, partial);
    if (copied) {
        fs::remove_all(destination, error);
        fs::rename(partial, destination, error);
        if (!error) return true;
        eng::log("android: cannot put the asset pack in place: %s", error.message().c_str());
    }
    fs::remove_all(partial, error);
    return false;
}

int androidMain(StartupPlatform& platform, GameHost& host, const desktop::WindowLoop& windowLoop) {
    const std::string dataDirectory = chooseDataDirectory(platform, BJ_PACKAGE_ID);
    const std::string assets = dataDirectory + "assets";
    if (!copyAssetPack(platform, assets)) {
        platform.showError(
            "The game cannot unpack its pictures and sounds. Free some storage space and "
            "start it again.");
        return 1;
    }
    // A window with sound, the data files and the asset pack in the app's own folder, the
    // build's tracking address.
    const char* const argv[] = {"blackjack", "--data-dir", dataDirectory.c_str(), "--assets",
                                assets.c_str()};
    desktop::RunnerOptions options;
    std::string error;
    if (!desktop::parseRunnerOptions(5, argv, options, error)) {
        eng::log("android: %s", error.c_str());
        return 1;
    }
    return desktop::runApplication(options, host, {}, windowLoop);
}

}  // namespace jniglue
