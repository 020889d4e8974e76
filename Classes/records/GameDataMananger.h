#pragma once
// The data files: names, finds, orders, migrates and rotates the up-to-four copies of the
// player's key/value document, and offers typed get/set by key. Every set writes the files
// at once, on the background writer's thread: the caller's frame only prints the document.
// A group of sets made while saves are held is written once, at the release.
//
// A data file is named "GameData_" + version + "_" + sequence + ".xml" (version 1.2 gives
// 1_2_0); it is a zip archive holding the document, password-protected with the application
// identifier. At start the temporaries of writes an earlier process did not finish are
// removed and the newest readable copy is opened; one written by an older version is first
// copied under the current version. A copy that was read and found damaged is deleted; one
// that cannot be opened stays where it is and is never written over; either way the next
// older one is tried. Only regular files directly in the directory are copies. The session
// saves under a name that outranks every copy it found, and its first durable save
// refreshes the older copies; an old copy is removed only once a newer one is durable.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "GameDataOperate.h"
#include "GameStatistics.h"
#include "engine/BackgroundWriter.h"
#include "engine/Containers.h"
#include "engine/Ref.h"

class GameDataMananger : public eng::Ref {
public:
    // The four slot names, slot 0 newest, no two the same; "" for a slot without a name.
    struct _datafile {
        std::string names[4];
    };

    // A manager over `directory`, started up at once; new and autoreleased.
    static GameDataMananger* createWithDirectory(const std::string& directory,
                                                 const std::string& password,
                                                 const std::string& versionName);
    ~GameDataMananger() override;

    bool getBoolForKey(const char* key, bool defaultValue) const;
    int getIntegerForKey(const char* key, int defaultValue) const;
    double getDoubleForKey(const char* key, double defaultValue) const;
    float getFloatForKey(const char* key, float defaultValue) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue) const;

    // Set the value, then rewrite the data files (saveDataFile). False when the key was
    // refused (null, or not an element name); nothing is written then.
    bool setBoolForKey(const char* key, bool value);
    bool setIntegerForKey(const char* key, int value);
    bool setFloatForKey(const char* key, float value);
    bool setDoubleForKey(const char* key, double value);
    bool setStringForKey(const char* key, const char* value);

    // Hands the document's text to the background writer, which writes the session's newest
    // copy (and, the first time, the rotation's other copies); a save still waiting is
    // replaced.
    int saveDataFile();
    // Waits (a few seconds at most) until every save handed over is durable, then collects
    // their failures; false when time ran out. For where the process may end next.
    bool flushSaves();
    // The number of the newest save handed over (0 before the first), and whether the saves
    // up to `save` have been written (or have failed). Neither waits.
    uint64_t lastSave() const { return lastSave_; }
    bool isSaveDone(uint64_t save) const { return writer_->finished() >= save; }
    // Takes in the failures the writer reported; each is logged.
    void collectSaveFailures();
    // Why the latest save failed ("" when none has), and how many have failed.
    const std::string& getSaveFailure() const { return saveFailure_; }
    int getFailedSaves() const { return failedSaves_; }
    // The player's words for a write's errno ("the disk is full", "no access", ...), never
    // the system's.
    static std::string saveFailureReason(int error);
    // While held (holds nest), sets change the document only; the last release writes the
    // files once if anything was set. A group of keys is then on disk whole or not at all.
    void holdSaves();
    void releaseSaves();
    // Lists, orders, migrates and prunes the data files in `directory`; fills `slots`.
    int createDataFile(_datafile& slots, const std::string& directory);
    // createDataFile, then opens the slots in turn, deleting those that cannot be read.
    bool openDataFile();
    // Adds the names of the regular files directly in `directory` that contain "GameData"
    // (hidden names, temporaries and sequences out of range skipped) to the found names;
    // -1 when it is not a directory.
    int findAllFiles(const std::string& directory);

    // The version name with "." as "_", padded to three components.
    std::string getCurAppVersion() const;
    static std::string versionPart(const std::string& versionName);
    // Version: between the first and the fourth "_"; sequence: from the fourth "_" to the
    // extension. Both empty for a name with fewer than four "_".
    static void splitStringWithStr(const std::string& fileName, std::string& version,
                                   std::string& sequence);
    // -1, 0 or 1, numerically component by component; equal once either side ends.
    static int compareFileVersion(const std::string& a, const std::string& b);
    // Version first, then sequence.
    static int compareFileName(const std::string& a, const std::string& b);
    // Something exists at `path`, readable or not.
    static bool isFileExist(const std::string& path);
    // A directory and not a symbolic link.
    static bool isDirectory(const std::string& path);

    GameDataOperate* getDataOperate() const { return document_; }
    const std::string& getCurrentFileName() const { return currentFileName_->getString(); }
    eng::Array* getFoundNames() const { return foundNames_; }
    const _datafile& getSlots() const { return slots_; }
    const std::string& getDirectory() const { return directory_->getString(); }

private:
    GameDataMananger(const std::string& directory, const std::string& password,
                     const std::string& versionName);
    struct Rotation;

    void removeWriteTemporaries();
    std::string pathFor(const std::string& name) const;
    void setCurrentFileName(const std::string& name);
    void noteSaveFailure(const std::string& reason);
    void migrate(const std::string& newest, const std::string& directory);
    void saveOrDefer();

    GameDataOperate* document_ = nullptr;
    eng::String* currentFileName_ = nullptr;
    eng::Array* foundNames_ = nullptr;
    _datafile slots_;
    eng::String* directory_ = nullptr;
    std::string password_;
    std::string appVersionName_;
    int saveHolds_ = 0;
    bool savePending_ = false;
    std::unique_ptr<eng::BackgroundWriter> writer_;
    uint64_t lastSave_ = 0;
    // Shared with the jobs handed to the writer, which alone use it once start-up is over.
    std::shared_ptr<Rotation> rotation_;
    std::string saveFailure_;
    int failedSaves_ = 0;
};

// The record slots' store: texts go to the data file; a text the data file does not hold is
// looked up in the engine's preference store, where earlier versions kept the records.
// The data files are opened at the first use, with the password and version name handed in.
class DataFileRecordStore : public RecordStore {
public:
    DataFileRecordStore(std::string directory, std::string password, std::string versionName);
    ~DataFileRecordStore() override;
    DataFileRecordStore(const DataFileRecordStore&) = delete;
    DataFileRecordStore& operator=(const DataFileRecordStore&) = delete;

    // The manager of the data files, made at the first call.
    GameDataMananger* manager();

    void saveRecord(const std::string& key, const std::string& text) override;
    eng::String* loadRecord(const std::string& key) override;
    void holdWrites() override;
    void releaseWrites() override;
    bool flushWrites() override;
    uint64_t writeMark() override;
    bool isDurable(uint64_t mark) override;
    std::string writeFailure() override;

private:
    std::string directory_;
    std::string password_;
    std::string versionName_;
    GameDataMananger* manager_ = nullptr;
};
