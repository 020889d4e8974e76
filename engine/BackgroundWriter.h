#pragma once
// A worker thread for slow writes (compressing, syncing, renaming), so that the frame that
// asks for a write only hands over its bytes. Jobs run in the order they were handed in, one
// at a time; a job handed in while an earlier one still waits replaces the waiting one, as
// each job writes a whole state and only the newest matters. A job's failure is kept for the
// main thread to collect. Without threads (the browser build) a job runs at once on the
// caller's thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class BackgroundWriter {
public:
    // Runs on the worker; "" when done, else why it failed.
    using Job = std::function<std::string()>;

    BackgroundWriter();
    // Runs what was handed in, then ends the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands a job in; returns its number: 1 for the first, one more for each after it.
    uint64_t submit(Job job);
    // Waits until every job handed in has run, at most `bound`; false (and logged) when the
    // time ran out first.
    bool flush(std::chrono::milliseconds bound);
    // The number of the newest job that has run: every job up to it has run, or was replaced
    // by a later one that has. Does not wait.
    uint64_t finished() const;
    // Why jobs failed since the last call, oldest first.
    std::vector<std::string> takeFailures();

    // Since the process started, over every writer: the jobs handed in, and the time callers
    // spent waiting for jobs (in flush, or running one at once without threads).
    static uint64_t jobsHandedIn();
    static double millisecondsWaited();

private:
    void runJob(const Job& job);
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Job pending_;
    uint64_t pendingNumber_ = 0;
    uint64_t submitted_ = 0;
    uint64_t finished_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::vector<std::string> failures_;
#ifndef __EMSCRIPTEN__
    std::thread thread_;
#endif
};

}  // namespace eng
