#pragma once
// Turns a document's text into data-file archives on disk: deflated and encrypted once per
// text, however many files it goes to, each written through a synced temporary renamed over
// the target. Holds no reference-counted object and touches no shared state, so the
// background writer may run it; one writer is used by one thread at a time.
#include <ctime>
#include <string>

#include "zipUtility.h"

class DataFileWriter {
public:
    explicit DataFileWriter(std::string password = std::string())
        : password_(std::move(password)) {}
    void setPassword(const std::string& password);
    // Forgets what was written: the next write of any text goes to disk.
    void forget();

    // Writes `text` as the archive at `path`, its entry named after the file and stamped
    // with `stamp`. A write of the text the last write made, to the path it went to, is
    // skipped while that file is there. False when nothing was written (the file keeps its
    // previous bytes): "fail save to zip file" is logged and `error` holds the errno of the
    // step that failed (EFBIG for a text over the entry limit).
    bool write(const std::string& path, const std::string& text, const std::tm& stamp, int& error);

private:
    std::string password_;
    // The last text made into an entry, that entry, and the path it was last written to
    // ("" after a failed write).
    std::string lastText_;
    zipUtility::DeflatedEntry lastEntry_;
    std::string lastWrittenPath_;
};
