#pragma once
// A fresh temporary directory per test, with helpers to list it and to write and read data
// files in it; log lines are captured.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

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

    // Names of the files in the directory.
    std::set<std::string> files() const {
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
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir_;
    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
};

}  // namespace datafile_test
