// The real runner, playing hands through its bot, is killed with SIGKILL at random frames,
// several times over in each data directory, each run continuing from what the last one
// left. After every kill the directory is opened as the game opens it at launch: it always
// loads and holds at least the checkpoint before the last hand reported. Then a second
// runner plays no hand on it: a table saved once its cards were cleared, before its hand
// was counted, counts that hand when it is rebuilt. The statistics must then hold exactly
// the last hand the killed runner reported or, when the second runner counted one more, the
// hand that was saved but not yet reported — never an empty or an older state.
//
// The frames come from a fixed seed; the outcome does not depend on where they fall. The
// directories live on a memory file system where there is one: a kill does not lose the
// page cache, so what is tested is the same, without waiting for the disk.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "GameDataMananger.h"
#include "GameStatistics.h"
#include "engine/Log.h"
#include "engine/Ref.h"

#ifdef BJ_BLACKJACK_EXE

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kLineTimeoutMs = 120000;
#else
constexpr int kLineTimeoutMs = 30000;
#endif
constexpr int kDirectories = 25;
constexpr int kKillsPerDirectory = 8;
constexpr int kStartingCash = 500;

std::string makeTempDirectory() {
    struct stat info {};
    std::string base =
        ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && ::access("/dev/shm", W_OK) == 0
            ? std::string("/dev/shm/")
            : ::testing::TempDir();
    std::string tmpl = base + "crashtest.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    return ::mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        }
        ::closedir(d);
    }
    return names;
}

std::string joined(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += " " + std::to_string(v);
    return text;
}

// The runner as a child process, its standard output on a pipe.
class RunnerProcess {
public:
    RunnerProcess(const std::string& dir, const char* hands, unsigned seed,
                  const std::vector<std::string>& more = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        std::vector<std::string> args = {
            BJ_BLACKJACK_EXE, "--headless", "--autoplay", hands,
            "--data-dir",     dir,          "--seed",     std::to_string(seed)};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
            ::execv(BJ_BLACKJACK_EXE, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        fd_ = fds[0];
        if (pid_ < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RunnerProcess() {
        if (pid_ > 0) kill();
        if (fd_ >= 0) ::close(fd_);
    }
    bool started() const { return fd_ >= 0; }

    // Reads what arrives within `timeoutMs`, noting the cash of every complete hand line.
    // False once the output has ended.
    bool pump(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return true;
        char chunk[4096];
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n <= 0) return false;
        pending_.append(chunk, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            noteLine(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        return true;
    }
    // Reads until the runner has ended by itself; false when it failed or took too long.
    bool finish() {
        while (pump(kLineTimeoutMs)) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Kills the runner, reads the rest of its output and reaps it. True when the signal
    // ended it (it had not stopped by itself).
    bool kill() {
        ::kill(pid_, SIGKILL);
        return reapKilled();
    }
    // Reads the output of a runner that ends itself with SIGKILL and reaps it. True when the
    // signal ended it.
    bool reapKilled() {
        while (pump(kLineTimeoutMs)) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // The cash after each hand played in this run, in order.
    const std::vector<int>& handCash() const { return handCash_; }
    // The line of each hand played in this run, in order.
    const std::vector<std::string>& handLines() const { return handLines_; }

private:
    void noteLine(const std::string& line) {
        if (line.rfind("hand ", 0) != 0) return;
        handLines_.push_back(line);
        std::size_t at = line.rfind("| cash ");
        if (at == std::string::npos) return;
        int number = std::atoi(line.c_str() + 5);
        if (number == static_cast<int>(handCash_.size()) + 1) {
            handCash_.push_back(std::atoi(line.c_str() + at + 7));
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string pending_;
    std::vector<int> handCash_;
    std::vector<std::string> handLines_;
};

struct Stored {
    int playTimes = 0;
    int cash = kStartingCash;
};

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = eng::setLogSink([](const std::string&) {});
    }
    void TearDown() override {
        eng::AutoreleasePool::shared().drain();
        eng::setLogSink(previousSink_);
        for (const std::string& dir : dirs_) {
            std::string command = "rm -rf '" + dir + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }

    // Opens the directory as the game does at launch and reads the statistics from it.
    static ::testing::AssertionResult readStored(const std::string& dir, Stored& out) {
        GameDataMananger* manager =
            GameDataMananger::createWithDirectory(dir, BJ_PACKAGE_ID, BJ_VERSION_NAME);
        if (!manager->getDataOperate()->hasRoot()) {
            return ::testing::AssertionFailure() << "the data file did not open";
        }
        std::string text = manager->getStringForKey("Game_Statistics", "");
        GameStatistics* statistics = new GameStatistics();
        if (!text.empty()) statistics->loadString(eng::String::create(text));
        out.playTimes = statistics->getPlayTimes();
        out.cash = statistics->getCash();
        statistics->release();
        int dataFiles = 0;
        for (const std::string& name : filesIn(dir)) {
            dataFiles += name.find("GameData") != name.npos && name.find(".tmp.") == name.npos;
        }
        if (dataFiles > 4) {
            return ::testing::AssertionFailure() << dataFiles << " data files after opening";
        }
        eng::AutoreleasePool::shared().drain();
        return ::testing::AssertionSuccess();
    }

    std::vector<std::string> dirs_;
    eng::LogSink previousSink_;
};

// Every run of a directory at one moment of the clock: no free chips arrive between runs.
const std::vector<std::string> kClock = {"--clock", "1700000000"};

TEST_F(CrashTest, KilledRunnerKeepsEveryHandItReported) {
    std::mt19937 random(20151207);
    int kills = 0, handsSeen = 0, unreported = 0;
    for (int d = 0; d < kDirectories; ++d) {
        const std::string dir = makeTempDirectory();
        ASSERT_FALSE(dir.empty());
        dirs_.push_back(dir);
        Stored stored;
        for (int k = 0; k < kKillsPerDirectory; ++k) {
            // The runner ends itself with SIGKILL as a frame begins: from the launch through
            // the table to the first hands, and across about six hands, the moments of their
            // checkpoints among them. A frame and a fixed clock, not a wall-clock moment, so
            // that a failing kill can be run again as it fell.
            const uint64_t killFrame = 1 + random() % 2000;
            const std::string where = "directory " + std::to_string(d) + ", kill " +
                                      std::to_string(k) + " at frame " + std::to_string(killFrame);
            std::vector<std::string> killed = kClock;
            killed.insert(killed.end(), {"--kill-at-frame", std::to_string(killFrame)});
            RunnerProcess runner(dir, "100000", random() % 1000, killed);
            ASSERT_TRUE(runner.started());
            ASSERT_TRUE(runner.reapKilled()) << where << ": the runner ended before its kill";
            ++kills;

            const std::vector<int>& cash = runner.handCash();
            const int played = static_cast<int>(cash.size());
            handsSeen += played;
            Stored raw;
            ASSERT_TRUE(readStored(dir, raw)) << where;
            ASSERT_GE(raw.playTimes, stored.playTimes + played - 1) << where << ": an older state";

            RunnerProcess settle(dir, "0", 1, kClock);
            ASSERT_TRUE(settle.started());
            ASSERT_TRUE(settle.finish()) << where;
            const std::vector<int>& counted = settle.handCash();
            ASSERT_LE(counted.size(), 1u);
            Stored now;
            ASSERT_TRUE(readStored(dir, now)) << where;
            const int reportedCash = played ? cash.back() : stored.cash;
            const bool last = now.playTimes == stored.playTimes + played &&
                              now.cash == reportedCash &&
                              (counted.empty() || counted.back() == reportedCash);
            const bool next = !counted.empty() && now.playTimes == stored.playTimes + played + 1 &&
                              now.cash == counted.back();
            ASSERT_TRUE(last || next)
                << where << ": " << played << " hands reported after " << stored.playTimes
                << " stored, cash " << reportedCash << "; " << counted.size()
                << " counted on reopening; the data holds " << now.playTimes << " hands, cash "
                << now.cash << "; cash by hand:" << joined(cash);
            unreported += next;
            stored = now;
        }
    }
    EXPECT_EQ(kills, kDirectories * kKillsPerDirectory);
    EXPECT_GT(handsSeen, kills);
    RecordProperty("kills", kills);
    RecordProperty("savedButUnreported", unreported);
}

// The text of a field of a hand line ("| you 8C QD |" gives "8C QD" for "you").
std::string handField(const std::string& line, const std::string& name) {
    std::size_t at = line.find("| " + name + " ");
    if (at == std::string::npos) return "";
    at += name.size() + 3;
    return line.substr(at, line.find(" |", at) - at);
}

// The frames at which the bot saw `event` in a hand line's "frames" field, in order.
std::vector<uint64_t> eventFrames(const std::string& line, const std::string& event) {
    std::vector<uint64_t> frames;
    const std::string text = " " + handField(line, "frames");
    const std::string key = " " + event + ":";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        frames.push_back(std::strtoull(text.c_str() + at + key.size(), nullptr, 10));
    }
    return frames;
}

// The decisions of a hand taken before the frame `frame` began, in order: the frames field
// lists them with the other events, in the order they were seen.
std::string decisionsBefore(const std::string& line, uint64_t frame) {
    std::string taken;
    std::istringstream words(handField(line, "frames"));
    std::string word;
    while (words >> word) {
        const std::size_t colon = word.find(':');
        if (colon != 1 || std::string("HSDP").find(word[0]) == std::string::npos) continue;
        if (std::strtoull(word.c_str() + 2, nullptr, 10) <= frame) taken += word[0];
    }
    return taken;
}

// A hand, once dealt, survives the end of its process at any moment: the runner ends itself
// with SIGKILL at a frame of the hand, and a runner started again on its data directory at
// a higher bet plays that same hand on: its bet, its cards, the decisions already taken, the
// same outcome. It is never dealt again at the new bet. The moments come from a run that was
// not killed, with the same seed and clock, which the killed runs repeat frame for frame.
TEST_F(CrashTest, AHandOnceDealtComesBackAsItStood) {
    const std::vector<std::string> clock = {"--bet", "2", "--clock", "1700000000"};
    const std::string first = makeTempDirectory();
    ASSERT_FALSE(first.empty());
    dirs_.push_back(first);
    RunnerProcess reference(first, "60", 7, clock);
    ASSERT_TRUE(reference.started());
    ASSERT_TRUE(reference.finish());
    const std::vector<std::string>& hands = reference.handLines();
    ASSERT_EQ(hands.size(), 60u);

    struct Case {
        const char* name;
        int hand;           // 1 is the first; 0: the first hand where `event` is seen
        const char* event;  // a name of the hand line's "frames" field
        int after;          // frames after the event's first frame
    };
    const Case cases[] = {
        {"after the deal", 1, "dealt", 2},
        {"after a hit", 0, "H", 2},
        {"after a double", 0, "D", 2},
        {"after a split", 0, "P", 2},
        {"during the insurance offer", 0, "offer", 60},
        {"while the dealer draws in hand 2", 2, "dealer", 1},
        {"as the dealer plays in hand 3", 3, "S", 2},
        {"while the dealer draws in hand 6", 6, "dealer", 1},
        {"with a bust settled, before its result is closed", 4, "H", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int number = c.hand;
        for (std::size_t i = 0; number == 0 && i < hands.size(); ++i) {
            if (!eventFrames(hands[i], c.event).empty()) number = static_cast<int>(i) + 1;
        }
        ASSERT_GT(number, 0) << "no hand of the run shows " << c.event;
        const std::string& hand = hands[static_cast<std::size_t>(number) - 1];
        const std::vector<uint64_t> at = eventFrames(hand, c.event);
        ASSERT_FALSE(at.empty()) << hand;
        const uint64_t killFrame = at.front() + static_cast<uint64_t>(c.after);

        const std::string dir = makeTempDirectory();
        ASSERT_FALSE(dir.empty());
        dirs_.push_back(dir);
        std::vector<std::string> killed = clock;
        killed.insert(killed.end(), {"--kill-at-frame", std::to_string(killFrame)});
        RunnerProcess runner(dir, "60", 7, killed);
        ASSERT_TRUE(runner.started());
        ASSERT_TRUE(runner.reapKilled()) << "the runner was not killed";
        ASSERT_EQ(runner.handLines().size(), static_cast<std::size_t>(number) - 1)
            << "killed at frame " << killFrame << " of " << hand;

        RunnerProcess again(dir, "1", 7, {"--bet", "10", "--clock", "1700000000"});
        ASSERT_TRUE(again.started());
        ASSERT_TRUE(again.finish());
        ASSERT_FALSE(again.handLines().empty());
        const std::string& resumed = again.handLines().front();
        for (const char* name : {"bet", "you", "split", "dealer", "result", "cash"}) {
            EXPECT_EQ(handField(resumed, name), handField(hand, name))
                << name << " of the hand killed at frame " << killFrame << "\n  " << hand
                << "\ncame back as\n  " << resumed;
        }
        const std::string before = decisionsBefore(hand, killFrame);
        const std::string rest = handField(resumed, "actions");
        EXPECT_EQ(before + (rest == "-" ? "" : rest), handField(hand, "actions"))
            << "decisions taken before the kill: " << before << "\n  " << resumed;
    }
}

}  // namespace

#endif  // BJ_BLACKJACK_EXE
