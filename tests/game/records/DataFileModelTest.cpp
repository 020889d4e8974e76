// The data files against their model (DataFileModel.h): a few thousand random sequences of
// steps, each from its own seed on an empty folder; a failure prints its seed and steps.
// BJ_DATAFILE_MODEL_SEQUENCES sets how many sequences run (more in a longer run).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "DataFileModel.h"
#include "engine/Log.h"

namespace {

// A folder on a memory file system where there is one: the model syncs thousands of files.
std::string makeFolder() {
    struct stat info {};
    const std::string base =
        ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && ::access("/dev/shm", W_OK) == 0
            ? std::string("/dev/shm/")
            : ::testing::TempDir();
    std::string tmpl = base + "datafile-model.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    return ::mkdtemp(name.data()) ? std::string(name.data()) + "/" : std::string();
}

TEST(DataFileModel, RandomSequencesKeepEveryPromise) {
    const char* count = std::getenv("BJ_DATAFILE_MODEL_SEQUENCES");
    const int sequences = count ? std::atoi(count) : 2000;
#ifdef __EMSCRIPTEN__
    const bool fullDisk = false;  // no file-size limit in the browser
#else
    const bool fullDisk = true;
#endif
    eng::LogSink previous = eng::setLogSink([](const std::string&) {});
    for (int seed = 1; seed <= sequences; ++seed) {
        const std::string folder = makeFolder();
        ASSERT_FALSE(folder.empty());
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
        std::string failure, steps;
        {
            datafile_model::DataFileModel model(
                folder, [&random](unsigned n) { return static_cast<unsigned>(random() % n); },
                fullDisk);
            failure = model.run(16);
            steps = model.log();
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (!failure.empty()) {
            eng::setLogSink(previous);
            FAIL() << "seed " << seed << ": " << failure << "\nsteps:\n" << steps;
        }
    }
    eng::setLogSink(previous);
}

}  // namespace
