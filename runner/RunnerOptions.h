#pragma once
// Command-line options of the desktop runner.
#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct RunnerOptions {
    bool headless = false;
    std::string dataDir;              // empty: the user's data directory for the game
    std::optional<uint64_t> frames;   // stop after this many frames
    std::optional<uint64_t> killAt;   // SIGKILL the process as this frame begins
    std::optional<uint32_t> seed;     // seed of the game's random numbers
    std::optional<int64_t> clock;     // start the game clock at this Unix time
    std::string screenshot;           // save the last frame as this PNG
    std::optional<int> autoplay;      // hands the bot plays
    std::optional<int> bet;           // the bot's bet
    std::optional<int> casino;        // the casino the bot sits down at (1 to 7)
    bool training = false;            // the bot plays training runs
    std::string assetDir;             // empty: "assets" beside the executable
    std::string trackingUrl;          // tracking service; parsing defaults it to the build's
    bool openUrls = true;             // store and web pages open (a window without --no-open-urls)
    std::optional<int> shopAnswer;    // complete every purchase request at once with these chips
    bool frameStats = false;          // print frame timings at exit
    std::optional<int> firstFrameFd;  // a byte written to it once the first frame is presented
    int windowWidth = 800;            // the window's size as it opens (--window WxH)
    int windowHeight = 480;
    std::optional<int> pictureScale;  // the picture set (1 or 2) whatever the window's density
    bool help = false;
};

// Parses argv. On a bad or unknown argument returns false and sets `error`.
bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& options,
                        std::string& error);

const char* runnerUsage();

// The directory the game keeps its data in when --data-dir is not given:
// $XDG_DATA_HOME/blackjack, else $HOME/.local/share/blackjack, else ./blackjack-data.
std::string defaultDataDirectory();

}  // namespace desktop
