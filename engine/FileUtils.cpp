#include "engine/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(withSlash(path));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/') return isRegularFile(filename) ? filename : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::directoryOf(const std::string& filename) {
    auto slash = filename.find_last_of('/');
    return slash == std::string::npos ? "" : filename.substr(0, slash + 1);
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad()) {
        log("FileUtils: cannot read %s", path.c_str());
        return {};
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data = getFileData(filename);
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            log("FileUtils: cannot write %s", temp.c_str());
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        log("FileUtils: cannot replace %s: %s", path.c_str(), ec.message().c_str());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), path);
}

bool FileUtils::createDirectory(const std::string& path) const {
    return makeDirectoryDurably(path);
}

std::vector<std::string> FileUtils::listFiles(const std::string& directory) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        log("FileUtils: cannot remove %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace eng
