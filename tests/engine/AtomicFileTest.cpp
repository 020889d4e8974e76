#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "tests/SkipOnWeb.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "atomicfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        oldSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }

    fs::path dir_;
    std::vector<std::string> logs_;
    eng::LogSink oldSink_;
};

TEST_F(AtomicFileTest, WritesAndReplacesWithoutLeavingTemporaries) {
    std::string bytes("first\0with nul", 14);
    ASSERT_TRUE(eng::writeFileAtomically(path("data"), bytes));
    EXPECT_EQ(contents(path("data")), bytes);
    ASSERT_TRUE(eng::writeFileAtomically(path("data"), "second"));
    EXPECT_EQ(contents(path("data")), "second");
    ASSERT_TRUE(eng::writeFileAtomically(path("data"), ""));
    EXPECT_EQ(contents(path("data")), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"data"});
}

TEST_F(AtomicFileTest, FailureReturnsFalseLogsAndCleansUp) {
    fs::create_directory(dir_ / "taken");
    std::ofstream(dir_ / "taken" / "inside") << "x";
    struct Case {
        const char* what;
        std::string target;
    } cases[] = {
        {"missing directory", path("nowhere/data")},
        {"target is a non-empty directory", path("taken")},
        {"empty path", ""},
    };
    for (const auto& c : cases) {
        logs_.clear();
        EXPECT_FALSE(eng::writeFileAtomically(c.target, "bytes")) << c.what;
        EXPECT_FALSE(logs_.empty()) << c.what;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
}

// A full disk fails the write itself: the old file must survive whole.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFile) {
    SKIP_ON_WEB("process limits");
    ASSERT_TRUE(eng::writeFileAtomically(path("data"), "old contents"));
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = eng::writeFileAtomically(path("data"), std::string(4096, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(contents(path("data")), "old contents");
    EXPECT_EQ(entries(), std::vector<std::string>{"data"});
    EXPECT_FALSE(logs_.empty());
}

TEST_F(AtomicFileTest, ReadFileHonoursTheCapAndReadsOnlyRegularFiles) {
    SKIP_ON_WEB("FIFOs or devices");
    std::ofstream(path("ten"), std::ios::binary) << "0123456789";
    fs::create_directory(dir_ / "sub");
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);  // opening it would wait for a writer
    struct Case {
        std::string file;
        size_t cap;
        bool ok;
        std::string expected;
        bool logged;
    } cases[] = {
        {"ten", 10, true, "0123456789", false},
        {"ten", 9, false, "", true},
        {"ten", 1000, true, "0123456789", false},
        {"missing", 10, false, "", false},
        {"sub", 10, false, "", true},
        {"fifo", 10, false, "", true},
    };
    for (const auto& c : cases) {
        logs_.clear();
        std::string out = "stale";
        EXPECT_EQ(eng::readFile(path(c.file), out, c.cap), c.ok) << c.file << " cap " << c.cap;
        EXPECT_EQ(out, c.expected) << c.file << " cap " << c.cap;
        EXPECT_EQ(!logs_.empty(), c.logged) << c.file << " cap " << c.cap;
    }
}

}  // namespace

TEST_F(AtomicFileTest, MakesMissingDirectoriesAndRefusesAFileInTheWay) {
    const std::string nested = path("a/b/c/");
    ASSERT_TRUE(eng::makeDirectoryDurably(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(eng::makeDirectoryDurably(nested));  // already there
    std::ofstream(path("file")) << "x";
    for (const char* blocked : {"file", "file/below"}) {
        int error = 0;
        EXPECT_FALSE(eng::makeDirectoryDurably(path(blocked), &error)) << blocked;
        EXPECT_EQ(error, ENOTDIR) << blocked;
    }
    EXPECT_FALSE(logs_.empty());
}

TEST_F(AtomicFileTest, ADirectoryIsHeldByOneHolderAtATime) {
    SKIP_ON_WEB("one process per page");
    auto first = std::make_unique<eng::DirectoryLock>(dir_.string());
    EXPECT_TRUE(first->held());
    EXPECT_FALSE(eng::DirectoryLock(dir_.string()).held());
    first.reset();
    EXPECT_TRUE(eng::DirectoryLock(dir_.string() + "/").held());
    EXPECT_FALSE(eng::DirectoryLock(path("missing")).held());
}
