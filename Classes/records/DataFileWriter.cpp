#include "DataFileWriter.h"

#include <cerrno>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

std::string baseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void DataFileWriter::setPassword(const std::string& password) {
    password_ = password;
    forget();
}

void DataFileWriter::forget() {
    lastText_.clear();
    lastEntry_ = zipUtility::DeflatedEntry();
    lastWrittenPath_.clear();
}

bool DataFileWriter::write(const std::string& path, const std::string& text, const std::tm& stamp,
                           int& error) {
    const bool sameText = !lastEntry_.data.empty() && lastText_ == text;
    if (sameText && path == lastWrittenPath_ && eng::fileExists(path)) return true;
    bool ok = true;
    if (!sameText) {
        // A text that cannot be compressed (over the entry limit) writes nothing: an archive
        // without its entry would replace the copy on disk.
        ok = zipUtility::deflateEntry(text.data(), text.size(), lastEntry_);
        if (ok) {
            zipUtility::encryptEntry(lastEntry_, password_);
            lastText_ = text;
        } else {
            forget();
            error = EFBIG;
        }
    }
    std::string bytes;
    if (ok) {
        ok = zipUtility::buildArchive(lastEntry_, baseName(path), stamp, bytes);
        if (!ok) error = EINVAL;
    }
    ok = ok && eng::writeFileAtomically(path, bytes, &error);
    lastWrittenPath_ = ok ? path : std::string();
    if (!ok) eng::log("fail save to zip file");
    return ok;
}
