/*
 * Feeds frame times to the statistics and compares the text report, either directly through
 * addFrame or through the beginFrame and endWork calls that time a real frame. A screen's first
 * frame is flagged, because its loading time is judged apart from the others.
 */
#include <gtest/gtest.h>

#include "FrameStats.h"

namespace {

using desktop::FrameStats;

TEST(FrameStats, ReportsSpreadAndFramesOverBudgetApartFromScreensFirstFrames) {
    FrameStats stats(true);
    stats.addFrame(40, 2, true);  // the table's first frame loads its pictures
    // Work sorts into 49 ones, 49 threes, then 16, 30 and 40: of 101 values the 51st is 3 and the
    // 100th is 30. Over budget are 42, 30 and 16 + 1 = 17, the last being no first frame.
    for (int i = 0; i < 98; ++i) stats.addFrame(i % 2 ? 1 : 3, 0.5, false);
    stats.addFrame(16, 1, false);  // over the budget only with its present
    stats.addFrame(30, 0, true);   // the next screen's first frame
    EXPECT_EQ(stats.report(),
              "frame stats: 101 frames, 2 screens\n"
              "  work:    median 3.000 ms, 99th percentile 30.000 ms, longest 40.000 ms\n"
              "  present: median 0.500 ms, 99th percentile 1.000 ms, longest 2.000 ms\n"
              "  over 16.7 ms (work + present): 3 frames, 1 of them after a screen's first "
              "frame (longest of those: 17.000 ms)\n");
}

TEST(FrameStats, HeadlessHasNoPresentAndDisabledReportsNothing) {
    FrameStats headless(true);
    headless.addFrame(2, 0, true);
    EXPECT_EQ(headless.report(),
              "frame stats: 1 frames, 1 screens\n"
              "  work:    median 2.000 ms, 99th percentile 2.000 ms, longest 2.000 ms\n"
              "  over 16.7 ms: 0 frames, 0 of them after a screen's first frame (longest of "
              "those: 0.000 ms)\n");

    FrameStats off(false);
    off.beginFrame();
    off.endWork(&off);
    off.endPresent();
    off.addFrame(50, 0, false);
    EXPECT_EQ(off.report(), "");
    EXPECT_EQ(FrameStats(true).report(), "");
}

TEST(FrameStats, AFrameOfANewScreenIsThatScreensFirst) {
    FrameStats stats(true);
    int table = 0, map = 0;
    // Screens are told apart by address. The address changes at the first, third and fifth frames,
    // so returning to the table counts as a third screen.
    for (const void* screen : {&table, &table, &map, &map, &table}) {
        stats.beginFrame();
        stats.endWork(screen);
    }
    EXPECT_NE(stats.report().find("5 frames, 3 screens"), std::string::npos) << stats.report();
}

}  // namespace
