// Two runners on one data folder: while the first plays, a second is refused with a message
// that says why, and leaves the folder as it was; once the first has ended, the next runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef BJ_BLACKJACK_EXE

namespace {

// Runs the command through the shell; its exit code, and all it printed.
int run(const std::string& command, std::string& output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLock, ASecondRunnerOnTheSameFolderIsRefused) {
    std::string tmpl = ::testing::TempDir() + "folderlock.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const std::string dir = name.data();
    const std::string runner = std::string(BJ_BLACKJACK_EXE) + " --headless --data-dir " + dir;

    // The first plays on until it is stopped; its first hand line says it is under way.
    FILE* first = ::popen(("echo $$; exec " + runner + " --autoplay 100000 --seed 1").c_str(), "r");
    ASSERT_NE(first, nullptr);
    char line[512];
    ASSERT_NE(std::fgets(line, sizeof line, first), nullptr);
    const pid_t firstPid = static_cast<pid_t>(std::atol(line));
    bool playing = false;
    while (!playing && std::fgets(line, sizeof line, first)) {
        playing = std::string(line).rfind("hand ", 0) == 0;
    }
    ASSERT_TRUE(playing);

    std::string refused;
    EXPECT_EQ(run(runner + " --frames 10", refused), 1);
    EXPECT_NE(refused.find("is in use by another game"), std::string::npos) << refused;

    ::kill(firstPid, SIGKILL);
    ::pclose(first);
    std::string next;
    EXPECT_EQ(run(runner + " --frames 10", next), 0) << next;
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace

#endif  // BJ_BLACKJACK_EXE
