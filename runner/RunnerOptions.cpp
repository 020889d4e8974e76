#include "RunnerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "BuildSettings.h"

namespace desktop {

namespace {

// Decimal digits only: no sign, no space, no base prefix.
bool parseInteger(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

const char* runnerUsage() {
    return "usage: blackjack [--headless] [--data-dir DIR] [--frames N] [--kill-at-frame N]\n"
           "                 [--seed S] [--clock EPOCH] [--screenshot FILE.png]\n"
           "                 [--autoplay N [--bet B] [--casino K] [--training]]\n"
           "                 [--assets DIR] [--tracking-url URL] [--no-open-urls]\n"
           "                 [--shop-answer CHIPS] [--frame-stats] [--first-frame-fd FD]\n"
           "                 [--window WIDTHxHEIGHT] [--picture-scale 1|2]\n";
}

bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& options,
                        std::string& error) {
    options.trackingUrl = BJ_TRACKING_URL;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            // A missing value must not swallow the next flag ("--data-dir --headless").
            const std::string next = argv[i + 1];
            if (!next.empty() && next[0] == '-') {
                error = flag + " needs a value, not the flag " + next;
                return false;
            }
            out = next;
            ++i;
            return true;
        };
        auto number = [&](long long low, long long high, long long& out) {
            std::string text;
            if (!value(text)) return false;
            if (!parseInteger(text, low, high, out)) {
                error = flag + ": not a valid number: " + text;
                return false;
            }
            return true;
        };
        long long n = 0;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--frame-stats") {
            options.frameStats = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--data-dir" || flag == "--assets") {
            std::string& dir = flag == "--data-dir" ? options.dataDir : options.assetDir;
            if (!value(dir)) return false;
            // An empty name would fall back to the default folder without a word.
            if (dir.empty()) {
                error = flag + " needs a folder, not an empty name";
                return false;
            }
        } else if (flag == "--tracking-url") {
            if (!value(options.trackingUrl)) return false;
        } else if (flag == "--no-open-urls") {
            options.openUrls = false;
        } else if (flag == "--screenshot") {
            if (!value(options.screenshot)) return false;
            if (options.screenshot.empty()) {
                error = "--screenshot needs a file name, not an empty name";
                return false;
            }
        } else if (flag == "--frames") {
            if (!number(1, std::numeric_limits<long long>::max(), n)) return false;
            options.frames = static_cast<uint64_t>(n);
        } else if (flag == "--kill-at-frame") {
            if (!number(0, std::numeric_limits<long long>::max(), n)) return false;
            options.killAt = static_cast<uint64_t>(n);
        } else if (flag == "--seed") {
            if (!number(0, std::numeric_limits<uint32_t>::max(), n)) return false;
            options.seed = static_cast<uint32_t>(n);
        } else if (flag == "--clock") {
            if (!number(0, std::numeric_limits<int64_t>::max() / 1000000, n)) return false;
            options.clock = n;
        } else if (flag == "--autoplay") {
            if (!number(0, std::numeric_limits<int>::max(), n)) return false;
            options.autoplay = static_cast<int>(n);
        } else if (flag == "--training") {
            options.training = true;
        } else if (flag == "--bet") {
            if (!number(1, std::numeric_limits<int>::max(), n)) return false;
            options.bet = static_cast<int>(n);
        } else if (flag == "--casino") {
            if (!number(1, 7, n)) return false;
            options.casino = static_cast<int>(n);
        } else if (flag == "--first-frame-fd") {
            if (!number(0, std::numeric_limits<int>::max(), n)) return false;
            options.firstFrameFd = static_cast<int>(n);
        } else if (flag == "--window") {
            std::string size;
            if (!value(size)) return false;
            const std::size_t x = size.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInteger(size.substr(0, x), 1, 16384, w) ||
                !parseInteger(size.substr(x + 1), 1, 16384, h)) {
                error = "--window: not a size WIDTHxHEIGHT: " + size;
                return false;
            }
            options.windowWidth = static_cast<int>(w);
            options.windowHeight = static_cast<int>(h);
        } else if (flag == "--picture-scale") {
            if (!number(1, 2, n)) return false;
            options.pictureScale = static_cast<int>(n);
        } else if (flag == "--shop-answer") {
            if (!number(1, std::numeric_limits<int>::max(), n)) return false;
            options.shopAnswer = static_cast<int>(n);
        } else {
            error = "unknown argument: " + flag;
            return false;
        }
    }
    if (options.bet && !options.autoplay) {
        error = "--bet needs --autoplay";
        return false;
    }
    if (options.casino && !options.autoplay) {
        error = "--casino needs --autoplay";
        return false;
    }
    if (options.training && !options.autoplay) {
        error = "--training needs --autoplay";
        return false;
    }
    // Headless runs (tests, bots) never start a browser: they log the pages.
    if (options.headless) options.openUrls = false;
    if (options.dataDir.empty()) options.dataDir = defaultDataDirectory();
    return true;
}

std::string defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/blackjack";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/blackjack";
    return "blackjack-data";
}

}  // namespace desktop
