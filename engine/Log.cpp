/*
 * Formats each printf-style message into one string and passes it, under a mutex, to the installed
 * sink, or to standard error when none is set.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
// Lines may come from worker threads (background writes): one line at a time.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

std::string formatString(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    return text;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatString(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) {
        // The sink runs with the mutex held, so it must not call log or setLogSink itself.
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace eng
