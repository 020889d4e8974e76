#pragma once
// The engine's debug log: one line per call, printf-style, to standard error.
// A test can capture the lines with setLogSink.
#include <cstdarg>
#include <functional>
#include <string>

namespace eng {

// printf-style formatting into a growing string.
std::string formatString(const char* format, va_list args);

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (null restores standard error). Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace eng
