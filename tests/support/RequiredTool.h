#pragma once
// A test that drives an outside program (Xvfb, xdotool, ImageMagick, Info-ZIP) is skipped on a
// developer's machine without it, but fails in CI (CI=true), where a missing program means
// the install step is wrong and the test would otherwise pass unrun.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace required_tool {

inline bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    }
    return false;
}

inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace required_tool

// Returns from the test (or its SetUp) when `tool` is not on PATH: a failure in CI, a skip
// elsewhere.
#define REQUIRE_TOOL(tool)                                                    \
    do {                                                                      \
        if (!required_tool::onPath(tool)) {                                   \
            if (required_tool::inCi()) FAIL() << (tool) << " is not on PATH"; \
            GTEST_SKIP() << (tool) << " is not on PATH";                      \
        }                                                                     \
    } while (false)
