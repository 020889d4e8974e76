#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("fileutils-" + std::to_string(getpid()));
        fs::create_directories(root_ / "a" / "ccb");
        fs::create_directories(root_ / "b");
        put("a/ccb/scene.ccbi", "from a");
        put("b/ccb/scene.ccbi", "from b");
        put("b/only-b.txt", "b");
        saved_ = files()->getSearchPaths();
        files()->setSearchPaths({(root_ / "a").string(), (root_ / "b").string() + "/"});
        oldSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        files()->setSearchPaths(saved_);
        fs::remove_all(root_);
    }
    void put(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    fs::path root_;
    std::vector<std::string> saved_;
    std::vector<std::string> logs_;
    eng::LogSink oldSink_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files()->getStringFromFile("ccb/scene.ccbi"), "from a");
    EXPECT_EQ(files()->fullPathForFilename("only-b.txt"), (root_ / "b" / "only-b.txt").string());
    files()->setSearchPaths({(root_ / "b").string()});
    EXPECT_EQ(files()->getStringFromFile("ccb/scene.ccbi"), "from b");
    EXPECT_TRUE(logs_.empty());
}

TEST_F(FileUtilsTest, AbsolutePathsAreNotSearched) {
    std::string abs = (root_ / "b" / "only-b.txt").string();
    files()->setSearchPaths({(root_ / "a").string()});
    EXPECT_EQ(files()->fullPathForFilename(abs), abs);
    EXPECT_TRUE(files()->isFileExist(abs));
    EXPECT_EQ(files()->fullPathForFilename((root_ / "none").string()), "");
}

TEST_F(FileUtilsTest, MissingFileIsEmptyWithALogLine) {
    EXPECT_FALSE(files()->isFileExist("nothing.plist"));
    EXPECT_EQ(files()->fullPathForFilename("nothing.plist"), "");
    EXPECT_TRUE(files()->getFileData("nothing.plist").empty());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("nothing.plist"), std::string::npos);
    // A directory is not a file.
    EXPECT_FALSE(files()->isFileExist("ccb"));
}

TEST_F(FileUtilsTest, WritesListsAndRemovesInTheWritableDirectory) {
    files()->setWritablePath((root_ / "data").string());
    const std::string dir = files()->getWritablePath();
    EXPECT_EQ(dir.back(), '/');
    ASSERT_TRUE(files()->createDirectory(dir));
    ASSERT_TRUE(files()->writeDataToFile({0, 1, 2, 255}, dir + "save1.bin"));
    ASSERT_TRUE(files()->writeStringToFile("first", dir + "save2.bin"));
    ASSERT_TRUE(files()->writeStringToFile("second", dir + "save2.bin"));  // replaces
    EXPECT_EQ(files()->listFiles(dir), (std::vector<std::string>{"save1.bin", "save2.bin"}));
    EXPECT_EQ(files()->getFileData(dir + "save1.bin"), (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(files()->getStringFromFile(dir + "save2.bin"), "second");
    EXPECT_TRUE(files()->removeFile(dir + "save1.bin"));
    EXPECT_TRUE(files()->removeFile(dir + "never-there"));
    EXPECT_EQ(files()->listFiles(dir), std::vector<std::string>{"save2.bin"});
    EXPECT_TRUE(files()->listFiles(dir + "missing").empty());
    EXPECT_FALSE(files()->writeStringToFile("x", dir + "missing/file"));
}

TEST(FileUtilsDirectoryOf, KeepsTheDirectoryWithItsSlash) {
    EXPECT_EQ(FileUtils::directoryOf("ccb/mainScene.ccbi"), "ccb/");
    EXPECT_EQ(FileUtils::directoryOf("cards.plist"), "");
    EXPECT_EQ(FileUtils::directoryOf("/abs/dir/f.png"), "/abs/dir/");
}

}  // namespace
