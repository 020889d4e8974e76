#pragma once
// The data files against a small model of what they promise, driven by a source of choices
// (a seeded generator in the tests, the input bytes in the fuzz target):
// - a start opens the readable copy holding the newest state on disk, and that is the newest
//   completed save, or a newer one that was in flight, unless the copy holding it is out of
//   reach;
// - a completed save stays on disk (readable, or in a copy out of reach) while no newer
//   one is;
// - nothing but a copy read and found bad is deleted: a start removes no readable copy, and
//   a copy out of reach is never removed nor written over.
// The steps: saves (some coalesced), the process ended at a chosen file change (while
// saving or while starting), new starts, copies put out of reach and brought back, damaged
// copies, directories and links at copy names, older versions' files, a full disk and an
// update of the app. Each step is written to the log the failure is printed with.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "GameDataMananger.h"
#include "GameDataOperate.h"
#include "TextUtils.h"
#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "zipUtility.h"

namespace datafile_model {

class DataFileModel {
public:
    // `choose(n)` gives a number below n. `fullDisk`: whether a full disk may be one of the
    // steps (it needs a file-size limit of the process).
    DataFileModel(std::string directory, std::function<unsigned(unsigned)> choose, bool fullDisk)
        : dir_(std::move(directory)), choose_(std::move(choose)), fullDisk_(fullDisk) {}
    ~DataFileModel() {
        eng::limitFileChangesForTests(-1);
        end();
    }

    // Runs `steps` steps; "" when every promise held, else what failed.
    std::string run(int steps) {
        if (choose_(3) == 0) olderVersionsFiles();
        for (int step = 0; step < steps && failure_.empty(); ++step) {
            if (!store_) {
                betweenRuns();
            } else {
                duringRun();
            }
            eng::AutoreleasePool::shared().drain();
        }
        if (failure_.empty()) restart();
        return failure_;
    }
    const std::string& log() const { return log_; }

private:
    struct OutOfReach {
        std::string aside;
        long value;
    };

    std::string path(const std::string& name) const { return dir_ + name; }
    void note(const std::string& step) { log_ += step + "\n"; }
    void fail(const std::string& what) {
        if (failure_.empty()) failure_ = what;
    }
    std::string version() const { return "1." + std::to_string(update_); }

    // The value of every readable copy in the folder.
    std::map<std::string, long> readableCopies() const {
        std::map<std::string, long> copies;
        for (const std::string& name : eng::FileUtils::getInstance()->listFiles(dir_)) {
            if (name.find("GameData") == std::string::npos || name.find(".tmp.") != name.npos ||
                name[0] == '.') {
                continue;
            }
            GameDataOperate* doc = GameDataOperate::create();
            if (doc->openFileWithAppID(path(name).c_str(), kPassword, false) && doc->hasRoot()) {
                copies[name] = textLongValue(doc->getStringForKey("Cash", "0"));
            }
        }
        return copies;
    }
    long newestOnDisk() const {
        long newest = 0;
        for (const auto& copy : readableCopies()) newest = std::max(newest, copy.second);
        for (const auto& hidden : outOfReach_) newest = std::max(newest, hidden.second.value);
        return newest;
    }
    std::vector<std::string> copyNames() const {
        std::vector<std::string> names;
        for (const auto& copy : readableCopies()) names.push_back(copy.first);
        return names;
    }
    std::string anyCopyName() {
        const std::vector<std::string> names = copyNames();
        return names.empty() ? std::string() : names[choose_(names.size())];
    }

    void writeCopy(const std::string& name, long value) {
        GameDataOperate* doc = GameDataOperate::create();
        doc->openFileWithAppID(path(name).c_str(), kPassword, false);
        doc->setStringForKey("Cash", std::to_string(value).c_str());
        doc->flush();
    }

    // A folder an older version played in: one to five copies, the newest the latest state.
    void olderVersionsFiles() {
        const unsigned count = 1 + choose_(5);
        const unsigned first = choose_(4);
        for (unsigned i = 0; i < count; ++i) {
            const std::string name = "GameData_0_9_0_" + std::to_string(first + i) + ".xml";
            writeCopy(name, ++last_);
            note("older file " + name + " holding " + std::to_string(last_));
        }
        completed_ = last_;
    }

    void start() {
        const std::map<std::string, long> before = readableCopies();
        store_ = GameDataMananger::createWithDirectory(dir_, kPassword, version());
        const long loaded = textLongValue(store_->getStringForKey("Cash", "0"));
        note("start " + version() + ": loads " + std::to_string(loaded));
        for (const auto& copy : before) {
            if (!eng::fileExists(path(copy.first))) fail("the start removed " + copy.first);
        }
        long best = 0;
        for (const auto& copy : readableCopies()) best = std::max(best, copy.second);
        if (loaded != best) {
            fail("loaded " + std::to_string(loaded) + " where a copy holds " +
                 std::to_string(best));
        }
        long hidden = 0;
        for (const auto& copy : outOfReach_) hidden = std::max(hidden, copy.second.value);
        if (loaded < completed_ && hidden < completed_) {
            fail("loaded " + std::to_string(loaded) + ", the newest completed save is " +
                 std::to_string(completed_));
        }
        completed_ = std::max(completed_, loaded);
    }
    void end() {
        store_ = nullptr;
        eng::AutoreleasePool::shared().drain();
    }
    void restart() {
        end();
        start();
    }

    // A save; `flush`: waited for, and completed when no save failed meanwhile.
    void save(bool flush) {
        ++last_;
        store_->setStringForKey("Cash", std::to_string(last_).c_str());
        if (!flush) {
            note("save " + std::to_string(last_));
            return;
        }
        const int failedBefore = store_->getFailedSaves();
        const bool done = store_->flushSaves() && store_->getFailedSaves() == failedBefore;
        if (done) completed_ = last_;
        note("save " + std::to_string(last_) + (done ? ", completed" : ", failed"));
        checkOnDisk();
    }

    // The newest completed save is on disk; copies out of reach are as they were left.
    void checkOnDisk() {
        if (newestOnDisk() < completed_) {
            fail("the completed save " + std::to_string(completed_) + " is on disk no more");
        }
        for (const auto& hidden : outOfReach_) {
            struct stat info {};
            if (::stat(path(hidden.first).c_str(), &info) != 0 ||
                static_cast<std::size_t>(info.st_size) != kOutOfReachBytes) {
                fail("the copy out of reach " + hidden.first + " was changed");
            }
        }
    }

    void duringRun() {
        switch (choose_(10)) {
            case 0:
            case 1:
            case 2:
                save(true);
                break;
            case 3:
                save(false);
                save(choose_(2) == 0);
                break;
            case 4:
            case 5: {
                const unsigned changes = choose_(9);
                note("the process ends after " + std::to_string(changes) + " file changes");
                eng::limitFileChangesForTests(changes);
                save(true);
                eng::limitFileChangesForTests(0);
                end();
                eng::limitFileChangesForTests(-1);
                checkOnDisk();
                break;
            }
            case 6:
                if (fullDisk_) {
                    note("the disk is full");
                    datafile_test::FullDisk full(16);
                    save(true);
                } else {
                    save(true);
                }
                break;
            default:
                note("the run ends");
                end();
                checkOnDisk();
                break;
        }
    }

    void betweenRuns() {
        switch (choose_(12)) {
            case 0:
                if (outOfReach_.size() < 2) putOutOfReach();
                break;
            case 1:
                if (!outOfReach_.empty()) bringBack();
                break;
            case 2:
                damage();
                break;
            case 3:
                nameTaken(true);
                break;
            case 4:
                nameTaken(false);
                break;
            case 5:
                if (update_ < 3) {
                    ++update_;
                    note("the app is updated to " + version());
                }
                break;
            case 6: {
                const unsigned changes = choose_(4);
                note("the process ends after " + std::to_string(changes) +
                     " file changes of its start");
                eng::limitFileChangesForTests(changes);
                start();
                eng::limitFileChangesForTests(0);
                end();
                eng::limitFileChangesForTests(-1);
                checkOnDisk();
                break;
            }
            default:
                start();
                break;
        }
    }

    void putOutOfReach() {
        const std::string name = anyCopyName();
        if (name.empty()) return;
        const long value = readableCopies()[name];
        const std::string aside = ".aside" + std::to_string(outOfReach_.size() + asides_++);
        ::rename(path(name).c_str(), path(aside).c_str());
        FILE* standIn = std::fopen(path(name).c_str(), "w");
        if (standIn) std::fclose(standIn);
        if (::truncate(path(name).c_str(), static_cast<off_t>(kOutOfReachBytes)) != 0) return;
        outOfReach_[name] = {aside, value};
        note("out of reach: " + name + " holding " + std::to_string(value));
    }
    void bringBack() {
        auto it = outOfReach_.begin();
        std::advance(it, choose_(outOfReach_.size()));
        ::rename(path(it->second.aside).c_str(), path(it->first).c_str());
        note("readable again: " + it->first);
        outOfReach_.erase(it);
    }
    void damage() {
        const std::string name = anyCopyName();
        if (name.empty()) return;
        FILE* file = std::fopen(path(name).c_str(), "w");
        if (file) {
            std::fputs("damaged", file);
            std::fclose(file);
        }
        note("damaged: " + name);
        // What the damage destroyed is not the store's to keep.
        completed_ = std::min(completed_, newestOnDisk());
    }
    // A directory or a dangling link at a name the next saves may take.
    void nameTaken(bool directory) {
        long sequence = 0;
        for (const std::string& name : eng::FileUtils::getInstance()->listFiles(dir_)) {
            std::string version, text;
            GameDataMananger::splitStringWithStr(name, version, text);
            if (version == GameDataMananger::versionPart(this->version())) {
                sequence = std::max<long>(sequence, textLongValue(text));
            }
        }
        sequence += static_cast<long>(choose_(3)) - 1;
        const std::string name = "GameData_" + GameDataMananger::versionPart(version()) + "_" +
                                 std::to_string(std::max(0L, sequence)) + ".xml";
        if (eng::fileExists(path(name))) return;
        const int made = directory ? ::mkdir(path(name).c_str(), 0700)
                                   : ::symlink("missing", path(name).c_str());
        if (made == 0) note(std::string(directory ? "a directory" : "a link") + " at " + name);
    }

    static constexpr const char* kPassword = "com.example.test";
    // A file too large to be a copy: the store cannot open it, as it could not open one of
    // another user's.
    static constexpr std::size_t kOutOfReachBytes = zipUtility::kMaxArchiveBytes + 1;

    std::string dir_;
    std::function<unsigned(unsigned)> choose_;
    bool fullDisk_;
    eng::RefPtr<GameDataMananger> store_;
    long last_ = 0;       // the value of the latest save
    long completed_ = 0;  // the value of the newest completed save
    std::map<std::string, OutOfReach> outOfReach_;
    int asides_ = 0;
    int update_ = 0;
    std::string log_;
    std::string failure_;
};

}  // namespace datafile_model
