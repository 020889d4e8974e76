#pragma once
// A fresh temporary directory per test, with helpers to list it and to write and read data
// files in it; log lines are captured.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "GameDataOperate.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace datafile_test {

class TempDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "datafile.XXXXXX";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = std::string(name.data()) + "/";
        previousSink_ = eng::setLogSink([this](const std::string& l) { logs_.push_back(l); });
    }
    void TearDown() override {
        eng::AutoreleasePool::shared().drain();
        eng::setLogSink(previousSink_);
        std::string command = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::string path(const std::string& name) const { return dir_ + name; }

    // Waits for the writes in flight before the directory is looked at.
    virtual void settle() const {}

    // Names of the files in the directory.
    std::set<std::string> files() const {
        settle();
        std::set<std::string> names;
        if (DIR* d = ::opendir(dir_.c_str())) {
            while (dirent* e = ::readdir(d)) {
                if (e->d_name[0] != '.') names.insert(e->d_name);
            }
            ::closedir(d);
        }
        return names;
    }

    // Writes a data file holding one key.
    void writeDataFile(const std::string& name, const std::string& key, const std::string& value,
                       const std::string& password) {
        GameDataOperate* doc = GameDataOperate::create();
        ASSERT_TRUE(doc->openFileWithAppID(path(name).c_str(), password.c_str(), false));
        ASSERT_TRUE(doc->setStringForKey(key.c_str(), value.c_str()));
        ASSERT_TRUE(doc->flush());
    }

    // The key's value in a data file; "<unreadable>" when it does not open.
    std::string readDataFile(const std::string& name, const std::string& key,
                             const std::string& password) {
        settle();
        GameDataOperate* doc = GameDataOperate::create();
        if (!GameDataOperate::isFileExist(path(name).c_str()) ||
            !doc->openFileWithAppID(path(name).c_str(), password.c_str(), false)) {
            return "<unreadable>";
        }
        return doc->getStringForKey(key.c_str(), "<none>");
    }

    void writeRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readRaw(const std::string& name) const {
        settle();
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Whether a log line holds every one of `parts`.
    bool logged(std::initializer_list<const char*> parts) const {
        settle();
        for (const std::string& line : logs_) {
            bool all = true;
            for (const char* part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::string dir_;
    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
};

// Exit status of runWithoutRootRights when the child could not give up root's rights.
constexpr int kCannotDropRights = 3;

// Runs `check` in a child process that file permissions apply to (root gives up its rights
// there and becomes "nobody"); 0 when `check` returned true, 1 when false.
inline int runWithoutRootRights(const std::function<bool()>& check) {
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(kCannotDropRights);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace datafile_test
