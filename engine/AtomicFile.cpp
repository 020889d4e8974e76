#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace eng {

namespace {

std::atomic<std::size_t> replacements{0};
// Changes still allowed (limitFileChangesForTests); negative: no limit.
std::atomic<long> changesLeft{-1};

// Whether the next change may be made; it counts against the limit.
bool mayChange() {
    long left = changesLeft.load();
    while (left > 0 && !changesLeft.compare_exchange_weak(left, left - 1)) {
    }
    return left != 0;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a directory; the new file
// is already in place then, so this is only logged.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        log("atomic write: cannot sync directory %s: %s", dir.c_str(), std::strerror(errno));
    }
    if (fd >= 0) ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, int* error) {
    if (path.empty() || path.back() == '/') {
        log("atomic write: bad path \"%s\"", path.c_str());
        if (error) *error = EINVAL;
        return false;
    }
    std::string tmpl = path + ".tmp.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!mayChange()) {
        if (error) *error = EIO;
        return false;
    }
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int savedErrno = errno;
        log("atomic write: cannot create a temporary for %s: %s", path.c_str(),
            std::strerror(savedErrno));
        if (error) *error = savedErrno;
        return false;
    }
    const char* step = nullptr;
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        step = "sync";
    }
    int savedErrno = errno;
    if (::close(fd) != 0 && !step) {
        step = "close";
        savedErrno = errno;
    }
    if (!step && !mayChange()) {
        if (error) *error = EIO;
        return false;  // the temporary stays, as it would where the process ended here
    }
    if (!step && ::rename(name.data(), path.c_str()) != 0) {
        step = "rename";
        savedErrno = errno;
    }
    if (step) {
        ::unlink(name.data());
        log("atomic write: %s of %s failed: %s", step, path.c_str(), std::strerror(savedErrno));
        if (error) *error = savedErrno;
        return false;
    }
    syncDirectory(directoryOf(path));
    ++replacements;
    return true;
}

bool makeDirectoryDurably(const std::string& path, int* error) {
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    struct stat st {};
    if (dir.empty() || (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return true;
    const std::string parent = directoryOf(dir);
    if (parent != dir && !makeDirectoryDurably(parent, error)) return false;
    if (!mayChange()) {
        if (error) *error = EIO;
        return false;
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        const int savedErrno = errno;
        log("cannot make the directory %s: %s", dir.c_str(), std::strerror(savedErrno));
        if (error) *error = savedErrno;
        return false;
    }
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        log("cannot make the directory %s: something else stands there", dir.c_str());
        if (error) *error = ENOTDIR;
        return false;
    }
    syncDirectory(parent);
    return true;
}

bool removeFile(const std::string& path) {
    if (!mayChange()) return false;
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    log("cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

void limitFileChangesForTests(long changes) {
    changesLeft = changes;
}

std::size_t fileReplacementCount() {
    return replacements.load();
}

bool readFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        log("read %s: not a regular file", path.c_str());
        return false;
    }
    // Non-blocking, so that a FIFO put there since the check cannot hold the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) log("read %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Checked again on the open file, which may have been replaced since.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log("read %s: not a regular file", path.c_str());
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        log("read %s: %lld bytes, over the limit of %zu", path.c_str(),
            static_cast<long long>(st.st_size), maxBytes);
        ::close(fd);
        return false;
    }
    // Read until end of file, one byte past the cap at most, in case the file grew.
    std::string data;
    char buffer[16384];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("read %s: %s", path.c_str(), std::strerror(errno));
            ok = false;
            break;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
        if (data.size() > maxBytes) {
            log("read %s: over the limit of %zu bytes", path.c_str(), maxBytes);
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (ok) out.swap(data);
    return ok;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

DirectoryLock::DirectoryLock(const std::string& directory) {
#ifdef __EMSCRIPTEN__
    (void)directory;
    held_ = true;
#else
    const std::string path =
        directory.empty() || directory.back() == '/' ? directory + ".lock" : directory + "/.lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        log("cannot open the lock %s: %s", path.c_str(), std::strerror(errno));
        return;
    }
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (!held_) log("%s is held by another process", path.c_str());
#endif
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
