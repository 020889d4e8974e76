// The data files against their model (tests/game/records/DataFileModel.h), the input bytes
// choosing each step; a broken promise aborts with the steps that led to it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFileModel.h"
#include "engine/Log.h"

namespace {

std::string folderBase;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    struct stat info {};
    folderBase =
        ::stat("/dev/shm", &info) == 0 && ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string tmpl = folderBase + "datafile-model-fuzz.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) return 0;
    const std::string folder = std::string(name.data()) + "/";
    std::size_t at = 0;
    std::string failure, steps;
    {
        datafile_model::DataFileModel model(
            folder, [data, size, &at](unsigned n) { return at < size ? data[at++] % n : 0u; },
            true);
        failure = model.run(static_cast<int>(size < 60 ? size : 60));
        steps = model.log();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\nsteps:\n%s", failure.c_str(), steps.c_str());
        std::abort();
    }
    return 0;
}
