#pragma once
// Collects the engine's log lines for the lifetime of the object, then gives the log back to
// the sink that had it.
#include <string>
#include <vector>

#include "engine/Log.h"

struct LogCapture {
    LogCapture() {
        old = eng::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { eng::setLogSink(old); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    eng::LogSink old;
};
