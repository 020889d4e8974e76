#pragma once
// Marks a test that needs what the web build's test run under node does not have: threads,
// a shell, process limits, the TZ variable or a sound device. It is skipped there, and only
// there.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SKIP_ON_WEB(needs) GTEST_SKIP() << "the web build has no " needs
#else
#define SKIP_ON_WEB(needs) static_cast<void>(0)
#endif
