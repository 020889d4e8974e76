// The game in a real window: the test starts an X server of its own (Xvfb), runs the
// `blackjack` executable on it and plays it with mouse clicks (xdotool), as a person would:
// from the home menu through the map to The Mirage, one hand there (a click closes the
// first-play help, a click on a cash chip bets it, a click on the deal spot deals, a click on
// the hand stands, and once the result overlay shows, watched with ImageMagick's `import`, a
// click closes it), then the table's back button to the map, the map's back button to the
// home menu, the back key (Escape) for the exit confirmation and a click on its exit button.
// The game ends by itself; the test checks its exit status and that the data file counts
// the hand played.
//
// Click points other than "anywhere" come from the pack: the item positions and the nodes
// the layouts give the menus' buttons, turned from design points (origin bottom left) into
// window pixels. The seed and clock are fixed, so the hand dealt is the same on every run;
// waits are generous and every wait has a deadline.
//
// Skipped when Xvfb, xdotool or import is not on PATH.
#include <SDL.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BJKAchievementScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKHelpScene.h"
#include "BJKMainScene.h"
#include "BJKMapScene.h"
#include "BJKStatisticsScene.h"
#include "BuildSettings.h"
#include "GameApplication.h"
#include "GameDataMananger.h"
#include "GameStatistics.h"
#include "RecordingHost.h"
#include "RequiredTool.h"
#include "Runner.h"
#include "TouchProbes.h"
#include "engine/BMFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TextureCache.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 480;

// The environment of this process with some variables set anew.
class Environment {
public:
    explicit Environment(const std::vector<std::string>& overrides) : texts_(overrides) {
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& o : overrides)
                replaced |= o.compare(0, name.size() + 1, name + "=") == 0;
            if (!replaced) texts_.push_back(entry);
        }
        for (std::string& t : texts_) pointers_.push_back(t.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// A child process, stopped (SIGTERM, then SIGKILL) and reaped when it goes out of scope.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // Starts argv[0] (searched on PATH). `output`: a file taking stdout and stderr, or empty.
    bool start(const std::vector<std::string>& argv, Environment& env,
               const std::string& output = "") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!output.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, output.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        std::vector<std::string> copy = argv;
        std::vector<char*> args;
        for (std::string& a : copy) args.push_back(a.data());
        args.push_back(nullptr);
        const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.get());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = -1;
        return rc == 0;
    }

    // The exit status once the process has ended within `timeout`; nothing if it still runs.
    std::optional<int> waitExit(milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (pid_ > 0) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_ || done < 0) {
                pid_ = -1;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (Clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(milliseconds(20));
        }
        return status_;
    }

    void signal(int sig) {
        if (pid_ > 0) kill(pid_, sig);
    }

    void stop() {
        if (pid_ <= 0) return;
        signal(SIGTERM);
        if (!waitExit(milliseconds(5000))) {
            signal(SIGKILL);
            waitExit(milliseconds(5000));
        }
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs a short command to its end; its standard output, or nothing when it failed.
std::optional<std::string> capture(const std::vector<std::string>& argv, Environment& env) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.get());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
    }
    close(fds[0]);
    if (rc != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// Polls `done` every `step` until it holds or `timeout` has passed.
bool waitFor(const std::function<bool()>& done, milliseconds timeout,
             milliseconds step = milliseconds(200)) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        if (done()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(step);
    }
}

bool bluish(const eng::Color4B& c) {
    return c.b > c.g + 4 && c.b > c.r + 4;
}

bool greenish(const eng::Color4B& c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}

// The result overlay's panel covers nearly the whole window in a dark slate blue; these
// points lie on it but off its texts, and show the green felt (or a chip or button, never
// blue) whenever the panel is away. The first-play help is a smaller panel, clear of them.
bool showsResultOverlay(const eng::Image& image) {
    static const int kPoints[][2] = {{125, 200}, {125, 250}, {675, 300}, {675, 350}};
    for (const auto& p : kPoints) {
        if (!bluish(image.getPixel(p[0], p[1]))) return false;
    }
    return true;
}

// The dark "tap chips to bet" bubble across the middle of the felt, shown between hands
// while no chip is on the bet spot.
bool asksForABet(const eng::Image& image) {
    static const int kPoints[][2] = {{285, 315}, {515, 315}};
    for (const auto& p : kPoints) {
        const eng::Color4B c = image.getPixel(p[0], p[1]);
        if (c.r + c.g + c.b > 3 * 60 || greenish(c)) return false;
    }
    return !showsResultOverlay(image);
}

// The home menu's red backdrop, left of its buttons.
bool showsHomeMenu(const eng::Image& image) {
    const eng::Color4B c = image.getPixel(60, 200);
    return c.r > c.g + 50 && c.r > c.b + 50;
}

// The map's night-blue ground in its bottom right corner.
bool showsMap(const eng::Image& image) {
    const eng::Color4B c = image.getPixel(780, 470);
    return bluish(c) && c.r + c.g + c.b < 3 * 110;
}

// The exit confirmation's wooden panel over the home menu.
bool showsQuitLayer(const eng::Image& image) {
    const eng::Color4B c = image.getPixel(200, 250);
    return c.r > 100 && c.g > c.r * 45 / 100 && c.b < c.g;
}

// Where a layout file puts the member `name`: its centre in design points.
std::optional<eng::Point> layoutMember(const std::string& file, const std::string& name) {
    struct Members : eng::LayoutOwner {
        std::map<std::string, eng::RefPtr<eng::Node>> nodes;
        bool assignMember(const std::string& member, eng::Node* node) override {
            nodes[member].reset(node);
            return true;
        }
        std::function<void(eng::Ref*)> resolveMenuSelector(const std::string&) override {
            return [](eng::Ref*) {};
        }
    } members;
    eng::RefPtr<eng::Node> root(eng::LayoutReader::readNodeGraphFromFile(file, &members));
    auto it = members.nodes.find(name);
    if (!root || it == members.nodes.end()) return std::nullopt;
    eng::Node* node = it->second.get();
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// A corner of felt no panel, card or chip reaches: dimmed while the help is up, bright after.
eng::Color4B feltCorner(const eng::Image& image) {
    return image.getPixel(760, 300);
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) REQUIRE_TOOL(tool);
        std::string tmpl = ::testing::TempDir() + "window-play.XXXXXX";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir_ = name.data();
        ASSERT_NO_FATAL_FAILURE(startDisplay());
    }

    void TearDown() override {
        game_.stop();
        server_.stop();
        if (!dir_.empty() && !HasFailure()) {
            ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
        }
    }

    // An X server on the first free display number, which it reports through a pipe.
    void startDisplay() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        Environment env({});
        const bool started = server_.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                            "0", "1024x768x24", "-nolisten", "tcp"},
                                           env, dir_ + "/xvfb.log");
        close(fds[1]);
        std::string number;
        pollfd watch{fds[0], POLLIN, 0};
        while (started && number.find('\n') == std::string::npos && poll(&watch, 1, 15000) > 0) {
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, n);
        }
        close(fds[0]);
        ASSERT_TRUE(started);
        ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb reported no display";
        display_ = ":" + number.substr(0, number.find('\n'));
    }

    Environment toolEnvironment() const { return Environment({"DISPLAY=" + display_}); }

    // The game's window, once it is mapped at its size.
    std::optional<std::string> findWindow() {
        std::optional<std::string> found;
        waitFor(
            [&] {
                Environment env = toolEnvironment();
                std::optional<std::string> ids =
                    capture({"xdotool", "search", "--onlyvisible", "--name", "^Blackjack$"}, env);
                std::stringstream lines(ids.value_or(""));
                std::string id;
                while (std::getline(lines, id)) {
                    std::optional<std::string> geometry =
                        capture({"xdotool", "getwindowgeometry", "--shell", id}, env);
                    if (geometry && geometry->find("WIDTH=800\n") != std::string::npos &&
                        geometry->find("HEIGHT=480\n") != std::string::npos) {
                        found = id;
                        return true;
                    }
                }
                return false;
            },
            milliseconds(30000));
        return found;
    }

    // What the window shows now; nothing when the grab failed.
    std::optional<eng::Image> grab() {
        const std::string path = dir_ + "/window.png";
        std::remove(path.c_str());
        Environment env = toolEnvironment();
        if (!capture({"import", "-window", window_, "PNG24:" + path}, env)) return std::nullopt;
        eng::Image image;
        if (!image.initWithFile(path) || image.getWidth() != kWindowWidth ||
            image.getHeight() != kWindowHeight) {
            return std::nullopt;
        }
        return image;
    }

    bool windowShows(const std::function<bool(const eng::Image&)>& test) {
        std::optional<eng::Image> image = grab();
        return image && test(*image);
    }

    // Clicks at `design`, then waits until what the click set moving has come to rest: the
    // window has changed from what it showed before the click, and then shows the same in two
    // grabs in a row. False when nothing changed or nothing came to rest within `timeout`.
    bool clickAndSettle(const eng::Point& design, milliseconds timeout) {
        const std::optional<eng::Image> before = grab();
        if (!before) return false;
        click(design);
        std::optional<eng::Image> last;
        const bool moved = waitFor(
            [&] {
                last = grab();
                return last && last->getPixels() != before->getPixels();
            },
            timeout, milliseconds(50));
        return moved && waitFor(
                            [&] {
                                std::optional<eng::Image> now = grab();
                                const bool still =
                                    now && last && now->getPixels() == last->getPixels();
                                last = std::move(now);
                                return still;
                            },
                            timeout);
    }

    // A press and a release at a design point (origin bottom left) of the table.
    void click(const eng::Point& design) {
        const eng::Size size = eng::Director::getInstance()->getWinSize();
        const int x = static_cast<int>(design.x * kWindowWidth / size.width);
        const int y = static_cast<int>(kWindowHeight - design.y * kWindowHeight / size.height);
        Environment env = toolEnvironment();
        ASSERT_TRUE(capture({"xdotool", "mousemove", "--window", window_, std::to_string(x),
                             std::to_string(y), "mousedown", "1", "sleep", "0.1", "mouseup", "1"},
                            env))
            << "xdotool could not click at " << x << "," << y;
    }

    // The back key: Escape.
    void pressEscape() {
        Environment env = toolEnvironment();
        // Keys go to the focused window: SDL ignores keys sent to a window directly.
        ASSERT_TRUE(capture({"xdotool", "windowfocus", "--sync", window_, "key", "Escape"}, env))
            << "xdotool could not press Escape";
    }

    std::string gameLog() const {
        std::ifstream in(dir_ + "/game.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir_;
    std::string display_;
    std::string window_;
    Child server_;
    Child game_;
};

TEST_F(WindowPlay, FromTheHomeMenuToOneHandAndOutThroughTheQuitLayer) {
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    const eng::Point chip = tableServices::itemPosition("gameplay_chips_region1");
    const eng::Point deal = tableServices::itemPosition("gameplay_deal_word");
    // The hand's second card, dealt on top of the first.
    const eng::Point hand = tableServices::itemPosition("gameplay_cardShowMode_User_1");
    const eng::Point tableBack = tableServices::itemPosition("gameplay_btn_back");
    const eng::Point exit = tableServices::itemPosition("quit_btn_exit");
    ASSERT_NE(deal, eng::Point()) << "the pack's item positions are missing";
    const std::optional<eng::Point> play = layoutMember("ccb/mainScene.ccbi", "playItem");
    const std::optional<eng::Point> mirage = layoutMember("ccb/mapScene.ccbi", "mirageItem");
    const std::optional<eng::Point> mapBack = layoutMember("ccb/mapScene.ccbi", "backItem");
    ASSERT_TRUE(play && mirage && mapBack) << "the layouts lack their buttons";

    const std::string dataDir = dir_ + "/data";
    // No sound device is needed; a sanitizer build of the game must not fail its exit on
    // what the system's GL and X libraries keep allocated.
    Environment env(
        {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    // The frame limit (at most 60 frames a second) only bounds a run the test lost control of.
    ASSERT_TRUE(game_.start({BJ_BLACKJACK_EXE, "--data-dir", dataDir, "--seed", "3", "--clock",
                             "1700000000", "--frames", "9000"},
                            env, dir_ + "/game.log"));
    std::optional<std::string> window = findWindow();
    ASSERT_TRUE(window) << "no game window appeared on " << display_ << "\n" << gameLog();
    window_ = *window;
    ASSERT_TRUE(waitFor([&] { return grab().has_value(); }, milliseconds(10000)))
        << "cannot grab the window";
    auto shows = [&](bool (*screen)(const eng::Image&), const char* what) {
        return ::testing::AssertionResult(
                   waitFor([&] { return windowShows(screen); }, milliseconds(15000)))
               << what << " did not show";
    };

    // The splash leads to the home menu; play opens the map; The Mirage opens its table.
    ASSERT_TRUE(shows(showsHomeMenu, "the home menu"));
    ASSERT_NO_FATAL_FAILURE(click(*play));
    ASSERT_TRUE(shows(showsMap, "the map"));
    ASSERT_NO_FATAL_FAILURE(click(*mirage));

    // The first run opens with the help over a dimmed table; the first click closes it.
    ASSERT_TRUE(waitFor(
        [&] {
            return windowShows([](const eng::Image& i) {
                const eng::Color4B c = feltCorner(i);
                return c.g > c.r && c.g > c.b && c.g < 60;
            });
        },
        milliseconds(20000)))
        << "the help panel did not show";
    ASSERT_NO_FATAL_FAILURE(click(eng::Point(400, 240)));
    ASSERT_TRUE(waitFor(
        [&] { return windowShows([](const eng::Image& i) { return greenish(feltCorner(i)); }); },
        milliseconds(10000)))
        << "the help did not close";

    // The deal is taken once the chip is at rest on the bet spot, and standing once the
    // cards are: each click waits for what it set moving to come to rest.
    ASSERT_TRUE(clickAndSettle(chip, milliseconds(10000))) << "the chip did not come to rest";
    ASSERT_TRUE(clickAndSettle(deal, milliseconds(10000))) << "the cards did not come to rest";
    ASSERT_NO_FATAL_FAILURE(click(hand));
    ASSERT_TRUE(waitFor([&] { return windowShows(showsResultOverlay); }, milliseconds(15000)))
        << "no result overlay after the hand\n"
        << gameLog();
    // A click closes the overlay; the hand is booked once its cards are cleared away and the
    // table asks for the next bet.
    ASSERT_NO_FATAL_FAILURE(click(eng::Point(400, 240)));
    ASSERT_TRUE(shows(asksForABet, "the table's next bet"));

    // Out: the table's back button, the map's, the back key, the quit layer's exit. An
    // achievement the hand earned may still be announced, with the buttons off meanwhile.
    bool left = false;
    for (int attempt = 0; attempt < 4 && !left; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(click(tableBack));
        left = waitFor([&] { return windowShows(showsMap); }, milliseconds(3000));
    }
    ASSERT_TRUE(left) << "the table's back button did not lead to the map";
    ASSERT_NO_FATAL_FAILURE(click(*mapBack));
    ASSERT_TRUE(shows(showsHomeMenu, "the home menu again"));
    ASSERT_NO_FATAL_FAILURE(pressEscape());
    ASSERT_TRUE(shows(showsQuitLayer, "the exit confirmation"));
    ASSERT_NO_FATAL_FAILURE(click(exit));
    std::optional<int> status = game_.waitExit(milliseconds(20000));
    ASSERT_TRUE(status) << "the game did not end on its exit button";
    EXPECT_EQ(*status, 0) << gameLog();

    GameDataMananger* data =
        GameDataMananger::createWithDirectory(dataDir, BJ_PACKAGE_ID, BJ_VERSION_NAME);
    const std::string record = data->getStringForKey("Game_Statistics", "");
    ASSERT_FALSE(record.empty()) << "no statistics in the data file";
    eng::RefPtr<GameStatistics> statistics(new GameStatistics());
    statistics->release();
    statistics->loadString(eng::String::create(record));
    EXPECT_EQ(statistics->getPlayTimes(), 1);
    eng::AutoreleasePool::shared().drain();
}

// The sandbox shop's dialog does not stop the game: its frames go on behind it (the broke
// screen's countdown keeps running), seen here as the home menu's sparkle going on.
TEST_F(WindowPlay, TheGameRunsOnWhileTheShopDialogIsUp) {
    REQUIRE_TOOL("xwininfo");
    eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
    const std::optional<eng::Point> buy = layoutMember("ccb/mainScene.ccbi", "getChipsItem");
    const std::optional<eng::Point> sparkle =
        layoutMember("ccb/mainScene.ccbi", "chipsFlashSprite");
    ASSERT_TRUE(buy && sparkle) << "the home layout lacks its buy-chips button or sparkle";
    Environment env(
        {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(game_.start({BJ_BLACKJACK_EXE, "--data-dir", dir_ + "/data", "--seed", "3",
                             "--clock", "1700000000", "--frames", "3000"},
                            env, dir_ + "/game.log"));
    std::optional<std::string> window = findWindow();
    ASSERT_TRUE(window) << "no game window appeared on " << display_ << "\n" << gameLog();
    window_ = *window;
    ASSERT_TRUE(waitFor([&] { return windowShows(showsHomeMenu); }, milliseconds(15000)))
        << "the home menu did not show";
    ASSERT_NO_FATAL_FAILURE(click(*buy));
    // The dialog's title is only in its UTF-8 name, which xdotool does not search.
    Environment tools = toolEnvironment();
    std::string dialog;
    ASSERT_TRUE(waitFor(
        [&] {
            const std::string tree = capture({"xwininfo", "-root", "-tree"}, tools).value_or("");
            const std::size_t title = tree.find("\"Sandbox shop");
            if (title == std::string::npos) return false;
            const std::size_t id = tree.rfind("0x", title);
            dialog = tree.substr(id, tree.find(' ', id) - id);
            return true;
        },
        milliseconds(10000)))
        << "the shop's dialog did not open\n"
        << gameLog();

    // The sparkle beside the button changes while the dialog waits for an answer.
    const int x = static_cast<int>(sparkle->x), y = kWindowHeight - static_cast<int>(sparkle->y);
    std::optional<eng::Image> first = grab();
    ASSERT_TRUE(first);
    auto sparkleChanged = [&] {
        std::optional<eng::Image> now = grab();
        if (!now) return false;
        for (int dy = -12; dy <= 12; ++dy) {
            for (int dx = -12; dx <= 12; ++dx) {
                const eng::Color4B a = first->getPixel(x + dx, y + dy);
                const eng::Color4B b = now->getPixel(x + dx, y + dy);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(waitFor(sparkleChanged, milliseconds(5000)))
        << "the game stood still behind the dialog";

    // Escape cancels the dialog, which buys nothing.
    ASSERT_TRUE(capture({"xdotool", "windowfocus", "--sync", dialog, "key", "Escape"}, tools));
    EXPECT_TRUE(
        waitFor([&] { return gameLog().find("sandbox shop: nothing bought") != std::string::npos; },
                milliseconds(10000)))
        << gameLog();
}

// Input as a phone's SDL delivers it, pushed as real SDL events into the runner's window
// (in this process, on the test's X server): fingers, the wheel, the Android back key and the
// app's life-cycle events. Each step runs at the start of a frame, pushes what it needs and
// says whether the game has done what the step waits for; the next frame's events go through
// the runner's own event loop.
class PhoneEvents : public WindowPlay {
protected:
    static eng::Point centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
    }

    // A finger at a design point (origin bottom left): SDL gives 0 to 1 across and down.
    static void pushFinger(uint32_t type, SDL_FingerID finger, const eng::Point& at) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = at.x / kWindowWidth;
        event.tfinger.y = 1.0f - at.y / kWindowHeight;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void pushTap(SDL_FingerID finger, eng::Node* node) {
        ASSERT_NE(node, nullptr);
        pushFinger(SDL_FINGERDOWN, finger, centreOf(node));
        pushFinger(SDL_FINGERUP, finger, centreOf(node));
    }

    static void pushType(uint32_t type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void pushWheel(int lines, const eng::Point& at) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = lines;
        event.wheel.preciseY = static_cast<float>(lines);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = static_cast<int>(at.x);
        event.wheel.mouseY = static_cast<int>(kWindowHeight - at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void pushAndroidBack() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // The "Game_Settings" record as the data files on disk hold it now, read from a copy so
    // that the running game's files are left as they are.
    std::string settingsOnDisk(const std::string& dataDir) {
        const std::string copy = dir_ + "/copy-" + std::to_string(++copies_);
        mkdir(copy.c_str(), 0700);
        for (const std::string& name : eng::FileUtils::getInstance()->listFiles(dataDir)) {
            std::ifstream in(dataDir + "/" + name, std::ios::binary);
            std::ofstream out(copy + "/" + name, std::ios::binary);
            out << in.rdbuf();
        }
        GameDataMananger* data =
            GameDataMananger::createWithDirectory(copy, BJ_PACKAGE_ID, BJ_VERSION_NAME);
        return data->getStringForKey("Game_Settings", "");
    }

    using Steps = std::vector<std::pair<const char*, std::function<bool()>>>;

    // A data folder for the run (empty when it cannot be made), and SDL pointed at the test's
    // X server without a sound device.
    std::string prepareWindowRun() {
        const std::string dataDir = dir_ + "/data";
        if (!eng::FileUtils::getInstance()->createDirectory(dataDir)) return std::string();
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return dataDir;
    }
    static constexpr uint64_t kFrameBound = 60 * 60;  // bounds a run the test lost control of

    // Runs the game in a window on `dataDir`, one step of `steps` at the start of each frame
    // until it holds, and fails unless every step came; the last step ends the run. Returns
    // the last frame's number.
    uint64_t runSteps(const Steps& steps, const std::string& dataDir) {
        std::size_t step = 0;
        uint64_t lastFrame = 0;
        desktop::RunnerOptions options;
        options.dataDir = dataDir;
        options.assetDir = BJ_ASSETS_DIR;
        options.openUrls = false;
        options.frames = kFrameBound;
        {
#ifdef __SANITIZE_ADDRESS__
            // The system's D-Bus, X and GL libraries that SDL opens keep memory past SDL_Quit;
            // the game's own leaks are the headless tests' to find.
            __lsan::ScopedDisabler systemLibraries;
#endif
            RecordingHost host;
            const auto hook = [&](uint64_t frame) {
                lastFrame = frame;
                if (step < steps.size() && steps[step].second()) ++step;
                return !HasFatalFailure();
            };
            // The window's frames as fast as they come: game time is one frame a step anyway.
            const auto loop = [](std::unique_ptr<desktop::WindowedRun> run) {
                const int opened = run->open();
                while (opened == 0 && run->frame()) {
                }
                return run->close(opened);
            };
            EXPECT_EQ(desktop::runApplication(options, host, hook, loop), 0);
        }
        EXPECT_EQ(step, steps.size())
            << "stuck at: " << steps[std::min(step, steps.size() - 1)].first;
        return lastFrame;
    }

    int copies_ = 0;
};

TEST_F(PhoneEvents, FingersWheelBackKeyAndLifeCycleDriveTheGame) {
    const std::string dataDir = prepareWindowRun();
    ASSERT_FALSE(dataDir.empty());

    using probes::findOnScreen;
    eng::Director* director = eng::Director::getInstance();
    float offset = 0;
    int waited = 0;
    // Waits a few frames, so that a finger lifted after its move is a stop, not a flick.
    auto after = [&waited](int frames) { return ++waited > frames ? (waited = 0, true) : false; };
    eng::ScrollView* help = nullptr;
    const Steps steps = {
        {"home menu", [] { return findOnScreen<BJKMainScene>() != nullptr; }},
        {"a second finger on PLAY is ignored while the first taps help",
         [] {
             auto* home = findOnScreen<BJKMainScene>();
             pushFinger(SDL_FINGERDOWN, 7, centreOf(home->gethelpItem()));
             pushFinger(SDL_FINGERDOWN, 8, centreOf(home->getplayItem()));
             pushFinger(SDL_FINGERUP, 8, centreOf(home->getplayItem()));
             pushFinger(SDL_FINGERUP, 7, centreOf(home->gethelpItem()));
             return true;
         }},
        {"the help, not the map",
         [&] {
             EXPECT_EQ(findOnScreen<BJKMapScene>(), nullptr);
             auto* scene = findOnScreen<BJKHelpScene>();
             if (!scene) return false;
             help = scene->getscrolllayer();
             pushTap(3, scene);
             return true;
         }},
        {"the tip goes on the first finger",
         [&] {
             if (findOnScreen<BJKHelpScene>()->gethelpTiplayer()->isVisible()) return false;
             offset = help->getContentOffset().y;
             // The first finger drags the text up 60 points; a second one's long drag is
             // ignored.
             pushFinger(SDL_FINGERDOWN, 3, eng::Point(400, 200));
             pushFinger(SDL_FINGERDOWN, 4, eng::Point(100, 100));
             pushFinger(SDL_FINGERMOTION, 4, eng::Point(100, 400));
             pushFinger(SDL_FINGERMOTION, 3, eng::Point(400, 260));
             return true;
         }},
        {"the first finger lifts",
         [&] {
             if (!after(5)) return false;
             pushFinger(SDL_FINGERUP, 3, eng::Point(400, 260));
             return true;
         }},
        {"the text followed the first finger only",
         [&] {
             EXPECT_FLOAT_EQ(help->getContentOffset().y, offset + 60);
             pushWheel(1, eng::Point(400, 240));
             return true;
         }},
        {"a wheel line up brings the text back 40 points",
         [&] {
             EXPECT_FLOAT_EQ(help->getContentOffset().y, offset + 20);
             pushAndroidBack();
             return true;
         }},
        {"the Android back key leads home",
         [] {
             auto* home = findOnScreen<BJKMainScene>();
             if (!home) return false;
             pushTap(1, home->getstatisticsItem());
             return true;
         }},
        {"the statistics hub",
         [] {
             auto* hub = findOnScreen<BJKStatisticsScene>();
             if (!hub) return false;
             pushTap(1, hub->getachievementsItem());
             return true;
         }},
        {"the achievements",
         [&] {
             auto* achievements = findOnScreen<BJKAchievementScene>();
             if (!achievements) return false;
             offset = achievements->getscrollView()->getContentOffset().y;
             pushWheel(-2, eng::Point(400, 240));
             return true;
         }},
        {"two wheel lines down scroll the badges 80 points",
         [&] {
             EXPECT_FLOAT_EQ(
                 findOnScreen<BJKAchievementScene>()->getscrollView()->getContentOffset().y,
                 offset + 80);
             pushAndroidBack();
             return true;
         }},
        {"back to the hub",
         [] {
             if (!findOnScreen<BJKStatisticsScene>()) return false;
             pushAndroidBack();
             return true;
         }},
        {"home again; music off",
         [] {
             auto* home = findOnScreen<BJKMainScene>();
             if (!home) return false;
             pushTap(1, home->getmusicItem());
             return true;
         }},
        {"the splash picture loaded for nothing",
         [] {
             if (GameApplication::getInstance()->getisMusicOn()) return false;
             eng::TextureCache::getInstance()->addImage("default.jpg");
             return true;
         }},
        {"a frame later, with nothing but the cache holding it, low memory",
         [] {
             pushType(SDL_APP_LOWMEMORY);
             return true;
         }},
        {"the unused picture is gone; the phone takes the app away",
         [] {
             EXPECT_EQ(eng::TextureCache::getInstance()->textureForKey("default.jpg"), nullptr);
             pushType(SDL_APP_WILLENTERBACKGROUND);
             pushType(SDL_APP_DIDENTERBACKGROUND);
             return true;
         }},
        {"in the background with the setting on disk",
         [&] {
             EXPECT_TRUE(GameApplication::getInstance()->isInBackground());
             EXPECT_TRUE(director->isPaused());
             EXPECT_EQ(settingsOnDisk(dataDir), "Off");
             pushType(SDL_APP_DIDENTERFOREGROUND);
             return true;
         }},
        {"back in front; music on",
         [&] {
             EXPECT_FALSE(GameApplication::getInstance()->isInBackground());
             EXPECT_FALSE(director->isPaused());
             pushTap(1, findOnScreen<BJKMainScene>()->getmusicItem());
             return true;
         }},
        {"the system ends the app",
         [] {
             if (!GameApplication::getInstance()->getisMusicOn()) return false;
             pushType(SDL_APP_TERMINATING);
             return true;
         }},
    };
    const uint64_t lastFrame = runSteps(steps, dataDir);
    EXPECT_LT(lastFrame + 1, kFrameBound) << "the run did not end on SDL_APP_TERMINATING";
    EXPECT_EQ(settingsOnDisk(dataDir), "On");
    eng::AutoreleasePool::shared().drain();
}

// The window made twice as large: touches land where the new pixels are, and the text is drawn
// from the fonts' high-detail companions, at its design size.
TEST_F(PhoneEvents, AWindowTwiceAsLargeTakesTouchesWhereTheyLandAndDrawsDetailedText) {
    const std::string dataDir = prepareWindowRun();
    ASSERT_FALSE(dataDir.empty());

    using probes::findOnScreen;
    eng::Director* director = eng::Director::getInstance();
    // The home menu's bitmap-font labels: what each draws and what its own font's page is.
    auto labelsDrawn = [director] {
        std::vector<std::pair<eng::Texture2D*, eng::Texture2D*>> drawn;
        std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(node)) {
                eng::DrawList list;
                label->draw(list, eng::AffineTransform::identity(), 255);
                if (!list.quads().empty() && label->getFont()) {
                    drawn.emplace_back(list.quads()[0].texture, label->getFont()->pageTexture(0));
                }
            }
            for (eng::Node* child : node->getChildren()) walk(child);
        };
        walk(director->getRunningScene());
        return drawn;
    };
    auto pushClick = [](const eng::Point& design, float scale) {
        for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = static_cast<int>(design.x * scale);
            event.button.y = static_cast<int>((kWindowHeight - design.y) * scale);
            SDL_PushEvent(&event);
        }
    };
    const Steps steps = {
        {"home menu, drawn at design size",
         [&] {
             auto* home = findOnScreen<BJKMainScene>();
             if (!home) return false;
             EXPECT_FLOAT_EQ(director->getRenderScale(), 1);
             const auto drawn = labelsDrawn();
             EXPECT_FALSE(drawn.empty());
             for (const auto& [shown, own] : drawn) EXPECT_EQ(shown, own);
             SDL_Window* window = SDL_GetWindowFromID(1);
             EXPECT_NE(window, nullptr);
             if (window) SDL_SetWindowSize(window, 2 * kWindowWidth, 2 * kWindowHeight);
             return true;
         }},
        {"the window twice as large",
         [&] {
             if (director->getFrameSize() != eng::Size(2 * kWindowWidth, 2 * kWindowHeight))
                 return false;
             EXPECT_FLOAT_EQ(director->getRenderScale(), 2);
             const auto drawn = labelsDrawn();
             EXPECT_FALSE(drawn.empty());
             for (const auto& [shown, own] : drawn) {
                 EXPECT_NE(shown, own);
                 EXPECT_GT(shown->getPixelsWide(), 3 * own->getPixelsWide() / 2);
             }
             pushClick(centreOf(findOnScreen<BJKMainScene>()->getplayItem()), 2);
             return true;
         }},
        {"a click on PLAY at the new size opens the map",
         [] {
             if (!findOnScreen<BJKMapScene>()) return false;
             pushType(SDL_QUIT);
             return true;
         }},
    };
    runSteps(steps, dataDir);
    eng::AutoreleasePool::shared().drain();
}

}  // namespace
