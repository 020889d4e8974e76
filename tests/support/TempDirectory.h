#pragma once
// A fresh directory under the test's temporary directory, removed with all it holds when the
// object goes away.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class TempDirectory {
public:
    explicit TempDirectory(const std::string& prefix) {
        std::string pattern = ::testing::TempDir() + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        } else {
            ADD_FAILURE() << "cannot make a temporary directory";
        }
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
