// The Android start-up on the desktop, on a platform of the test's own: the data folder it
// picks, and the asset pack copied out of the "APK" by the pack's version, never used half
// copied, whether the copy was killed or ran out of disk; and the whole start-up running the
// game in SDL's offscreen window.
#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AndroidStartup.h"
#include "BJKMainScene.h"
#include "RecordingHost.h"
#include "TempDirectory.h"
#include "TouchProbes.h"
#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// The APK's assets, the folders the app may write in and its private files folder.
class FakePlatform : public jniglue::StartupPlatform {
public:
    std::string internalPath;
    std::set<std::string> writable;
    std::map<std::string, std::string> assets;
    std::vector<std::string> read;  // the asset paths read, in order
    int killAtRead = -1;            // the process is killed as this read (0 the first) begins

    std::string internalStoragePath() override { return internalPath; }
    bool isWritableDirectory(const std::string& path) override { return writable.count(path); }
    bool readAsset(const std::string& path, std::string& bytes) override {
        if (static_cast<int>(read.size()) == killAtRead) ::raise(SIGKILL);
        read.push_back(path);
        auto it = assets.find(path);
        if (it == assets.end()) return false;
        bytes = it->second;
        return true;
    }
    void showError(const std::string&) override {}

    // A pack of `version` whose files are `files` (path and bytes), with its index.
    void setPack(const std::string& version, const std::map<std::string, std::string>& files) {
        assets = files;
        std::string index = "asset pack " + version + "\n";
        for (const auto& [path, bytes] : files)
            index += std::to_string(bytes.size()) + " " + path + "\n";
        assets[jniglue::kAssetPackIndex] = index;
    }
};

TEST(AndroidDataFolder, IsTheFixedFolderOfThePackageWhereverTheAppMayWriteThere) {
    const struct {
        const char* name;
        std::set<std::string> writable;
        std::string internal;
        std::string chosen;
    } cases[] = {
        {"the phone's owner",
         {"/data/data/com.example.bj/", "/data/user/0/com.example.bj"},
         "/data/user/0/com.example.bj/files",
         "/data/data/com.example.bj/"},
        {"a second user",
         {"/data/user/10/com.example.bj"},
         "/data/user/10/com.example.bj/files",
         "/data/user/10/com.example.bj/"},
        {"nowhere to write",
         {},
         "/data/user/10/com.example.bj/files",
         "/data/data/com.example.bj/"},
        {"no private folder known", {}, "", "/data/data/com.example.bj/"},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        platform.writable = c.writable;
        platform.internalPath = c.internal;
        EXPECT_EQ(jniglue::chooseDataDirectory(platform, "com.example.bj"), c.chosen) << c.name;
    }
}

class AssetCopy : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override { eng::setLogSink(previousSink_); }

    // The files of the copy in `destination` (relative paths and bytes), its index included.
    std::map<std::string, std::string> copied() const {
        std::map<std::string, std::string> files;
        if (!fs::is_directory(destination_)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(destination_)) {
            if (!entry.is_regular_file()) continue;
            std::string bytes;
            eng::readFile(entry.path().string(), bytes, 1 << 20);
            files[fs::relative(entry.path(), destination_).string()] = bytes;
        }
        return files;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logs_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Runs a copy in a child process killed as its read number `killAt` begins.
    void copyKilledAt(FakePlatform& platform, int killAt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform.read.clear();
            platform.killAtRead = killAt;
            jniglue::copyAssetPack(platform, destination_);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    TempDirectory temp_{"asset-copy"};
    const std::string destination_ = temp_.path() + "/assets";
    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
    const std::map<std::string, std::string> pack1_{
        {"ResourcesMapping.plist", "<plist/>"},
        {"ccb/mainScene.ccbi", "layout"},
        {"fonts/DejaVuSans.ttf", std::string(3000, 'f')},
    };
    const std::map<std::string, std::string> pack2_{
        {"ResourcesMapping.plist", "<plist>2</plist>"},
        {"ccb/mainScene.ccbi", "layout 2"},
    };
};

TEST_F(AssetCopy, CopiesOnTheFirstRunAndAgainOnlyWhenThePacksVersionChanges) {
    FakePlatform platform;
    platform.setPack("a1", pack1_);
    ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
    EXPECT_EQ(copied(), platform.assets);
    EXPECT_FALSE(fs::exists(destination_ + ".partial"));

    // The next start finds the copy of this version: it reads the index only.
    platform.read.clear();
    ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
    EXPECT_EQ(platform.read, std::vector<std::string>{jniglue::kAssetPackIndex});

    // An update brings another version: copied whole, and what the old pack alone had is gone.
    platform.setPack("a2", pack2_);
    ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
    EXPECT_EQ(copied(), platform.assets);
}

TEST_F(AssetCopy, ACopyKilledHalfWayIsNeverUsed) {
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "killed during an update" : "killed during the first copy");
        fs::remove_all(destination_);
        FakePlatform platform;
        if (update) {
            platform.setPack("a1", pack1_);
            ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
        }
        platform.setPack("a2", pack2_);
        // Read 0 is the index, read 1 the first file: killed with one file of two copied.
        copyKilledAt(platform, 2);
        EXPECT_TRUE(fs::exists(destination_ + ".partial"));
        // The next start sees no complete copy of its version and copies again.
        platform.read.clear();
        ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
        EXPECT_EQ(platform.read.size(), 3u);
        EXPECT_EQ(copied(), platform.assets);
        EXPECT_FALSE(fs::exists(destination_ + ".partial"));
    }
}

// A full disk: a file-size limit (which holds for root too) that the pack's largest file
// passes. The copy fails, the older copy stays whole, and with room again the next start
// copies.
TEST_F(AssetCopy, AFullDiskFailsTheCopyAndLeavesTheOlderCopyWhole) {
    FakePlatform platform;
    platform.setPack("a2", pack2_);
    ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
    const std::map<std::string, std::string> older = copied();

    platform.setPack("a1", pack1_);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool copiedOnFullDisk = jniglue::copyAssetPack(platform, destination_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(copiedOnFullDisk);
    EXPECT_TRUE(logged("cannot copy fonts/DejaVuSans.ttf out of the APK"));
    EXPECT_EQ(copied(), older);
    EXPECT_FALSE(fs::exists(destination_ + ".partial"));
    ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
    EXPECT_EQ(copied(), platform.assets);
}

#ifdef BJ_ANDROID_ASSETS_DIR
// The build's own asset pack as the APK holds it: copied whole, byte for byte, fonts and all.
TEST_F(AssetCopy, TheBuildsPackCopiesWhole) {
    class PackOnDisk : public FakePlatform {
    public:
        bool readAsset(const std::string& path, std::string& bytes) override {
            return eng::readFile(std::string(BJ_ANDROID_ASSETS_DIR) + "/" + path, bytes, 64 << 20);
        }
    } platform;
    ASSERT_TRUE(jniglue::copyAssetPack(platform, destination_));
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BJ_ANDROID_ASSETS_DIR)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path relative = fs::relative(entry.path(), BJ_ANDROID_ASSETS_DIR);
        std::string original, copy;
        ASSERT_TRUE(eng::readFile(entry.path().string(), original, 64 << 20));
        ASSERT_TRUE(eng::readFile((fs::path(destination_) / relative).string(), copy, 64 << 20))
            << relative;
        EXPECT_TRUE(original == copy) << relative;
    }
    EXPECT_GT(files, 100u);
    EXPECT_TRUE(fs::exists(fs::path(destination_) / "fonts/DejaVuSans.ttf"));
}

// The whole start-up, as a second user of the phone starts it (the fixed folder is not the
// app's): the data folder above the private files folder, the pack copied into it, and the
// runner's window (SDL's offscreen driver, no sound device) on the pack's copy until the home
// menu is up; the data files are written there.
TEST_F(AssetCopy, TheStartUpRunsTheGameOnTheCopiedPackInTheChosenFolder) {
    class PackOnDisk : public FakePlatform {
    public:
        bool readAsset(const std::string& path, std::string& bytes) override {
            return eng::readFile(std::string(BJ_ANDROID_ASSETS_DIR) + "/" + path, bytes, 64 << 20);
        }
    } platform;
    const std::string own = temp_.path() + "/user10";
    fs::create_directories(own + "/files");
    platform.writable = {own};
    platform.internalPath = own + "/files";
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    RecordingHost host;
    std::vector<std::string> searchPaths;
    bool homeMenu = false;
    int exitCode = -1;
    {
#ifdef __SANITIZE_ADDRESS__
        // The system's libraries that SDL opens keep memory past SDL_Quit; the game's own
        // leaks are the headless tests' to find.
        __lsan::ScopedDisabler systemLibraries;
#endif
        exitCode =
            jniglue::androidMain(platform, host, [&](std::unique_ptr<desktop::WindowedRun> run) {
                int code = run->open();
                for (int frame = 0; code == 0 && frame < 90 && run->frame(); ++frame) {
                }
                searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
                homeMenu = probes::findOnScreen<BJKMainScene>() != nullptr;
                return run->close(code);
            });
    }
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(logged("the fixed data folder is not this user's"));
    EXPECT_EQ(searchPaths, std::vector<std::string>{own + "/assets/"});
    EXPECT_TRUE(fs::exists(own + "/assets/" + jniglue::kAssetPackIndex));
    EXPECT_TRUE(homeMenu);
    bool dataFiles = false;
    for (const auto& entry : fs::directory_iterator(own))
        dataFiles |= entry.path().filename().string().rfind("GameData_", 0) == 0;
    EXPECT_TRUE(dataFiles);
}
#endif

TEST_F(AssetCopy, ADamagedPackIsRefused) {
    const struct {
        const char* name;
        std::string index;
        const char* log;
    } cases[] = {
        {"no index", "", "index asset-pack.txt is missing or damaged"},
        {"no header", "12 a.png\n", "index asset-pack.txt is missing or damaged"},
        {"a path outside the pack", "asset pack x\n4 ../a.png\n", "missing or damaged"},
        {"a size that is not a number", "asset pack x\n4k a.png\n", "missing or damaged"},
        {"a file the APK lacks", "asset pack x\n4 b.png\n", "has no b.png"},
        {"a file of another size", "asset pack x\n5 a.png\n", "holds 4 bytes, its index says 5"},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        platform.assets = {{"a.png", "abcd"}};
        if (!c.index.empty()) platform.assets[jniglue::kAssetPackIndex] = c.index;
        logs_.clear();
        EXPECT_FALSE(jniglue::copyAssetPack(platform, destination_)) << c.name;
        EXPECT_TRUE(logged(c.log)) << c.name;
        EXPECT_FALSE(fs::exists(destination_)) << c.name;
        EXPECT_FALSE(fs::exists(destination_ + ".partial")) << c.name;
    }
}

}  // namespace
