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
bool writeFileAtomically(const std::string& path, const std::string& bytes, int* error = nullptr);

// Makes the directory at `path` and every missing one above it, each synced into its parent
// so that a crash right after does not lose it. True when a directory is there (made now or
// before); otherwise false, logged, with the errno in `error` (when given). Safe from any
// thread.
bool makeDirectoryDurably(const std::string& path, int* error = nullptr);

// Removes the file at `path`; true when nothing is there afterwards. A failure other than a
// missing file is logged. Safe from any thread.
bool removeFile(const std::string& path);

// For tests of what a process ended at a chosen point leaves on disk: after `changes` more
// changes by the functions above (a temporary made, a file renamed into place or removed, a
// directory made) none is made, as if the process had ended there; a refused rename leaves
// its temporary behind, as the end of the process would. A negative count lifts the limit.
void limitFileChangesForTests(long changes);

// Successful writeFileAtomically calls since the process started, on every thread.
std::size_t fileReplacementCount();

// Reads the whole file into `out`. False (and `out` empty) when it cannot be read, is not a
// regular file (a FIFO or device is refused before it is opened, so nothing blocks) or is
// larger than `maxBytes`; a missing file is not logged, other failures are.
bool readFile(const std::string& path, std::string& out, std::size_t maxBytes);

// True when something exists at `path`, readable or not.
bool fileExists(const std::string& path);

// This process's hold on a directory, so that two processes never write its files at once:
// an exclusive lock on the file ".lock" in it, let go when the object goes or the process
// ends, however it ends. A second holder is refused at once. The browser build has one
// process per page (its tabs take turns by a lock of their own): there the hold always
// succeeds.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace eng
