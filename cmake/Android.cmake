# The Android build: libmain.so for one ABI with the NDK's CMake toolchain, as the Gradle
# project in android/ runs it (docs/android.md). The libraries come from Debian's sources
# through the superbuild the web build uses; SDL2 is its own libSDL2.so. No tests, benchmarks
# or asset tool here: the Gradle project draws the asset pack with a native build of the tool
# on the build machine.
set(BJ_BUILD_TESTS OFF)
set(BJ_BUILD_BENCH OFF)
set(BJ_BUILD_FUZZ OFF)
include(${CMAKE_CURRENT_LIST_DIR}/SourceDependencies.cmake)
find_package(Threads REQUIRED)
