#include "engine/BackgroundWriter.h"

#include <atomic>

#include "engine/Log.h"

namespace eng {

namespace {

std::atomic<uint64_t> handedIn{0};
std::atomic<uint64_t> nanosecondsWaited{0};

// Adds the time from its making to its end to the time callers waited.
class WaitTimer {
public:
    WaitTimer() : start_(std::chrono::steady_clock::now()) {}
    ~WaitTimer() {
        const auto waited = std::chrono::steady_clock::now() - start_;
        nanosecondsWaited += static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(waited).count());
    }
    WaitTimer(const WaitTimer&) = delete;
    WaitTimer& operator=(const WaitTimer&) = delete;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

uint64_t BackgroundWriter::jobsHandedIn() {
    return handedIn;
}

double BackgroundWriter::millisecondsWaited() {
    return static_cast<double>(nanosecondsWaited) / 1e6;
}

BackgroundWriter::BackgroundWriter() {
#ifndef __EMSCRIPTEN__
    thread_ = std::thread([this] { loop(); });
#endif
}

BackgroundWriter::~BackgroundWriter() {
#ifndef __EMSCRIPTEN__
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
#endif
}

void BackgroundWriter::runJob(const Job& job) {
    std::string failure = job();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure.empty()) failures_.push_back(std::move(failure));
}

uint64_t BackgroundWriter::submit(Job job) {
    ++handedIn;
#ifdef __EMSCRIPTEN__
    const WaitTimer timer;
    runJob(job);
    finished_ = ++submitted_;
    return finished_;
#else
    uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = std::move(job);
        pendingNumber_ = number = ++submitted_;
    }
    wake_.notify_one();
    return number;
#endif
}

void BackgroundWriter::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, and nothing left to write
        Job job = std::move(pending_);
        const uint64_t number = pendingNumber_;
        pending_ = nullptr;
        running_ = true;
        lock.unlock();
        runJob(job);
        lock.lock();
        running_ = false;
        finished_ = number;
        idle_.notify_all();
    }
}

bool BackgroundWriter::flush(std::chrono::milliseconds bound) {
    const WaitTimer timer;
    std::unique_lock<std::mutex> lock(mutex_);
    if (idle_.wait_for(lock, bound, [this] { return !pending_ && !running_; })) return true;
    log("background writes still running after %lld ms", static_cast<long long>(bound.count()));
    return false;
}

uint64_t BackgroundWriter::finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

std::vector<std::string> BackgroundWriter::takeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> failures;
    failures.swap(failures_);
    return failures;
}

}  // namespace eng
