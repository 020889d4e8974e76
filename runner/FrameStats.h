#pragma once
// The runner's frame timings (--frame-stats): for every frame, the time its work took (the
// host's per-frame step, the game's update, the scene drawn and rendered) and, in a window,
// the time presenting it took. The report gives the median, the 99th percentile and the
// longest of each, and the frames over one 60 Hz budget (work and present together), with
// those that are not the first frame of a screen told apart (a screen's first frame builds
// what the screen shows), and of those the frames over by their work alone (the time waited
// for the disk left out), the frames that handed a write to a writer thread and the frames
// that waited for the disk. The frames that waited for the disk are counted with their
// longest wait. Each screen's first frame is listed.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class FrameStats {
public:
    static constexpr double kBudgetMs = 1000.0 / 60;

    // A FrameStats that is not enabled keeps nothing and reports nothing.
    explicit FrameStats(bool enabled) : enabled_(enabled) {}

    // Marks the start of a frame, its end of work and the end of its present. `screen` tells
    // screens apart (the running scene): a frame whose screen differs from the frame
    // before's is a screen's first frame. `writesHandedIn` counts the writes handed to a
    // writer thread so far: a frame that raised it is a saving frame. `waitedMs` is the time
    // spent waiting for writes so far: what a frame added to it, it waited for the disk.
    void beginFrame();
    void endWork(const void* screen, uint64_t writesHandedIn, double waitedMs);
    void endPresent();

    // Adds a frame directly (tests).
    void addFrame(double workMs, double presentMs, bool firstOfScreen, bool saving = false,
                  double waitedMs = 0);

    bool enabled() const { return enabled_; }
    // The report, several lines; empty when not enabled or no frame ran.
    std::string report() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Frame {
        float workMs;
        float presentMs;
        bool firstOfScreen;
        bool saving;
        float waitedMs;
    };

    bool enabled_;
    bool presented_ = false;  // some frame was presented: the run had a window
    Clock::time_point start_;
    Clock::time_point workEnd_;
    const void* screen_ = nullptr;
    uint64_t writesHandedIn_ = 0;
    double waitedMs_ = 0;
    std::vector<Frame> frames_;
};

}  // namespace desktop
