#include "FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace desktop {

namespace {

double millisecondsBetween(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// "median 0.21 ms, 99th percentile 0.62 ms, longest 48.10 ms" of `values`, sorted here.
std::string summary(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    char text[128];
    std::snprintf(text, sizeof text, "median %.3f ms, 99th percentile %.3f ms, longest %.3f ms",
                  static_cast<double>(values[n / 2]),
                  static_cast<double>(values[(n - 1) * 99 / 100]),
                  static_cast<double>(values[n - 1]));
    return text;
}

}  // namespace

void FrameStats::beginFrame() {
    if (enabled_) start_ = Clock::now();
}

void FrameStats::endWork(const void* screen, uint64_t writesHandedIn, double waitedMs) {
    if (!enabled_) return;
    workEnd_ = Clock::now();
    const bool first = frames_.empty() || screen != screen_;
    const bool saving = writesHandedIn != writesHandedIn_;
    const double waited = waitedMs - waitedMs_;
    screen_ = screen;
    writesHandedIn_ = writesHandedIn;
    waitedMs_ = waitedMs;
    addFrame(millisecondsBetween(start_, workEnd_), 0, first, saving, waited);
}

void FrameStats::endPresent() {
    if (!enabled_ || frames_.empty()) return;
    presented_ = true;
    frames_.back().presentMs = static_cast<float>(millisecondsBetween(workEnd_, Clock::now()));
}

void FrameStats::addFrame(double workMs, double presentMs, bool firstOfScreen, bool saving,
                          double waitedMs) {
    if (!enabled_) return;
    if (presentMs > 0) presented_ = true;
    frames_.push_back({static_cast<float>(workMs), static_cast<float>(presentMs), firstOfScreen,
                       saving, static_cast<float>(waitedMs)});
}

std::string FrameStats::report() const {
    if (!enabled_ || frames_.empty()) return std::string();
    std::vector<float> work, present;
    work.reserve(frames_.size());
    present.reserve(frames_.size());
    std::size_t screens = 0, over = 0, overLater = 0, overByWork = 0, overSaving = 0,
                overWaiting = 0, waiting = 0;
    float longestLater = 0, longestWait = 0;
    std::string firstFrames;
    char number[32];
    for (const Frame& frame : frames_) {
        work.push_back(frame.workMs);
        present.push_back(frame.presentMs);
        const float total = frame.workMs + frame.presentMs;
        if (frame.firstOfScreen) {
            ++screens;
            std::snprintf(number, sizeof number, "%s%.1f", firstFrames.empty() ? "" : " ",
                          static_cast<double>(total));
            firstFrames += number;
        }
        if (frame.waitedMs > 0) {
            ++waiting;
            longestWait = std::max(longestWait, frame.waitedMs);
        }
        if (total > kBudgetMs) {
            ++over;
            if (!frame.firstOfScreen) ++overLater;
            if (!frame.firstOfScreen && frame.workMs - frame.waitedMs > kBudgetMs) ++overByWork;
            if (!frame.firstOfScreen && frame.saving) ++overSaving;
            if (!frame.firstOfScreen && frame.waitedMs > 0) ++overWaiting;
        }
        if (!frame.firstOfScreen) longestLater = std::max(longestLater, total);
    }
    char line[256];
    std::string text;
    std::snprintf(line, sizeof line, "frame stats: %zu frames, %zu screens\n", frames_.size(),
                  screens);
    text += line;
    text += "  work:    " + summary(work) + "\n";
    if (presented_) text += "  present: " + summary(present) + "\n";
    std::snprintf(line, sizeof line,
                  "  over %.1f ms%s: %zu frames, %zu of them after a screen's first frame "
                  "(longest of those: %.3f ms; %zu of those by their work alone, %zu saving, "
                  "%zu waiting for the disk)\n",
                  kBudgetMs, presented_ ? " (work + present)" : "", over, overLater,
                  static_cast<double>(longestLater), overByWork, overSaving, overWaiting);
    text += line;
    std::snprintf(line, sizeof line, "  waiting for the disk: %zu frames, longest %.3f ms\n",
                  waiting, static_cast<double>(longestWait));
    text += line;
    text += "  screens' first frames (ms): " + firstFrames + "\n";
    return text;
}

}  // namespace desktop
