// The writer thread: jobs run in order, one at a time; a job still waiting is replaced by a
// newer one; failures come back to the caller; a flush waits for the jobs, within its bound;
// the jobs' numbers tell which have run without waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "engine/BackgroundWriter.h"
#include "tests/SkipOnWeb.h"

namespace {

using namespace std::chrono_literals;

TEST(BackgroundWriter, ANewerJobReplacesTheOneWaitingAndFailuresComeBack) {
    SKIP_ON_WEB("threads");
    eng::BackgroundWriter writer;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    std::vector<std::string> ran;  // written by the worker only, read after a flush
    const uint64_t first = writer.submit([&] {
        started.set_value();
        released.wait();
        ran.push_back("first");
        return std::string();
    });
    EXPECT_EQ(first, 1u);
    started.get_future().wait();
    uint64_t number = first;
    for (const char* name : {"second", "third"}) {
        number = writer.submit([&ran, name] {
            ran.push_back(name);
            return std::string(name) + " failed";
        });
    }
    EXPECT_EQ(number, 3u);
    EXPECT_FALSE(writer.flush(20ms));  // the first job still holds the worker
    EXPECT_EQ(writer.finished(), 0u);
    release.set_value();
    EXPECT_TRUE(writer.flush(5s));
    EXPECT_EQ(writer.finished(), 3u);  // the second was replaced: done with the third
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(writer.takeFailures(), std::vector<std::string>{"third failed"});
    EXPECT_TRUE(writer.takeFailures().empty());
}

TEST(BackgroundWriter, EndingRunsWhatWasHandedIn) {
    std::atomic<bool> ran{false};
    {
        eng::BackgroundWriter writer;
        writer.submit([&ran] {
            ran = true;
            return std::string();
        });
    }
    EXPECT_TRUE(ran);
}

}  // namespace
