#pragma once
// Finds asset files through an ordered list of search directories and reads and writes files.
// Asset names are relative paths such as "cards.plist" or "ccb/mainScene.ccbi"; a missing file
// is a log line and an empty result, never an error thrown at the caller.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Directories searched in order; "" is the current directory (the default list).
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);  // appended last
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing match of `filename` under the search paths; an absolute path is
    // taken as it is. "" when the file does not exist.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The directory part of a relative or absolute name ("ccb/a.ccbi" -> "ccb/", "a" -> "").
    static std::string directoryOf(const std::string& filename);

    // The file's bytes; empty (and a log line) when it is missing or unreadable.
    std::vector<uint8_t> getFileData(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // The directory where the app keeps its own data; the host sets it. Ends with '/'
    // when not empty.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // Writes through a temporary file renamed over the target, so a reader never sees half a
    // file. `path` is used as it is (not searched). False (and a log line) on failure.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    // Creates the directory and its parents, each made durable in its parent; true when it
    // exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Names (not paths) of the regular files in `directory`, sorted; empty when it is missing.
    std::vector<std::string> listFiles(const std::string& directory) const;
    // True when the file is gone afterwards (also when it never existed).
    bool removeFile(const std::string& path) const;

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_{""};
    std::string writablePath_;
};

}  // namespace eng
