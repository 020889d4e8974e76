#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FrameStats.h"

namespace {

using desktop::FrameStats;

TEST(FrameStats, ReportsSpreadAndFramesOverBudgetApartFromScreensFirstFrames) {
    FrameStats stats(true);
    stats.addFrame(40, 2, true);  // the table's first frame loads its pictures
    for (int i = 0; i < 97; ++i) stats.addFrame(i % 2 ? 1 : 3, 0.5, false);
    stats.addFrame(16, 1, false);          // over the budget only with its present
    stats.addFrame(20, 0.5, false, true);  // a saving frame over the budget
    stats.addFrame(30, 0, true);           // the next screen's first frame
    EXPECT_EQ(stats.report(),
              "frame stats: 101 frames, 2 screens\n"
              "  work:    median 3.000 ms, 99th percentile 30.000 ms, longest 40.000 ms\n"
              "  present: median 0.500 ms, 99th percentile 1.000 ms, longest 2.000 ms\n"
              "  over 16.7 ms (work + present): 4 frames, 2 of them after a screen's first "
              "frame (longest of those: 20.500 ms; 1 of those by their work alone, 1 saving, 0 "
              "waiting for the disk)\n"
              "  waiting for the disk: 0 frames, longest 0.000 ms\n"
              "  screens' first frames (ms): 42.0 30.0\n");
}

// A frame over the budget by the time it waited for the disk is named so, not counted as
// over by its work.
TEST(FrameStats, FramesThatWaitedForTheDiskAreNamed) {
    FrameStats stats(true);
    stats.addFrame(2, 0, true);
    stats.addFrame(22, 0, false, false, 12);
    stats.addFrame(3, 0, false, false, 0.5);
    const std::string report = stats.report();
    EXPECT_NE(report.find("0 of those by their work alone, 0 saving, 1 waiting for the disk"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("waiting for the disk: 2 frames, longest 12.000 ms"), std::string::npos)
        << report;
}

TEST(FrameStats, HeadlessHasNoPresentAndDisabledReportsNothing) {
    FrameStats headless(true);
    headless.addFrame(2, 0, true);
    EXPECT_EQ(headless.report(),
              "frame stats: 1 frames, 1 screens\n"
              "  work:    median 2.000 ms, 99th percentile 2.000 ms, longest 2.000 ms\n"
              "  over 16.7 ms: 0 frames, 0 of them after a screen's first frame (longest of "
              "those: 0.000 ms; 0 of those by their work alone, 0 saving, 0 waiting for the "
              "disk)\n"
              "  waiting for the disk: 0 frames, longest 0.000 ms\n"
              "  screens' first frames (ms): 2.0\n");

    FrameStats off(false);
    off.beginFrame();
    off.endWork(&off, 0, 0);
    off.endPresent();
    off.addFrame(50, 0, false);
    EXPECT_EQ(off.report(), "");
    EXPECT_EQ(FrameStats(true).report(), "");
}

// The runner hands in the counts of the process so far: the writes handed to a writer and the
// time waited for them.
TEST(FrameStats, AFrameOfANewScreenIsThatScreensFirstAndOneThatSavedRecordsIsASavingFrame) {
    FrameStats stats(true);
    int table = 0, map = 0;
    const struct {
        const void* screen;
        uint64_t writesHandedIn;
        double waitedMs;
    } frames[] = {{&table, 0, 0}, {&table, 2, 0}, {&map, 2, 1.5}, {&map, 2, 1.5}, {&table, 3, 4}};
    for (const auto& frame : frames) {
        stats.beginFrame();
        stats.endWork(frame.screen, frame.writesHandedIn, frame.waitedMs);
    }
    EXPECT_NE(stats.report().find("5 frames, 3 screens"), std::string::npos) << stats.report();
    EXPECT_NE(stats.report().find("waiting for the disk: 2 frames, longest 2.500 ms"),
              std::string::npos)
        << stats.report();

    // Frames over the budget (each sleeps past it): only the one that raised the count saved.
    FrameStats saving(true);
    for (uint64_t recordsSaved : {0, 1, 1}) {
        saving.beginFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        saving.endWork(&table, recordsSaved, 0);
    }
    EXPECT_NE(saving.report().find("2 of them after a screen's first frame"), std::string::npos)
        << saving.report();
    EXPECT_NE(saving.report().find("2 of those by their work alone, 1 saving"), std::string::npos)
        << saving.report();
}

}  // namespace
