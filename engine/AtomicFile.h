#pragma once
// Whole-file reads and crash-safe whole-file writes. A write either replaces the file with
// the new bytes or leaves the old file as it was: the bytes go to a temporary file in the
// same directory, which is synced and then renamed over the target.
#include <cstddef>
#include <string>

namespace eng {

// Writes `bytes` to a temporary file beside `path`, syncs it, renames it over `path` and
// syncs the directory. On failure the temporary is removed, the old file is untouched, a
// line is logged, the errno of the step that failed is put in `error` (when given) and false
// is returned. The new file is readable by its owner only. Safe from any thread.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         int* error = nullptr);

// Successful writeFileAtomically calls since the process started, on every thread.
std::size_t fileReplacementCount();

// Reads the whole file into `out`. False (and `out` empty) when it cannot be read, is not a
// regular file (a FIFO or device is refused before it is opened, so nothing blocks) or is
// larger than `maxBytes`; a missing file is not logged, other failures are.
bool readFile(const std::string& path, std::string& out, std::size_t maxBytes);

// True when something exists at `path`, readable or not.
bool fileExists(const std::string& path);

}  // namespace eng
