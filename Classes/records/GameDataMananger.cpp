#include "GameDataMananger.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "TextUtils.h"
#include "engine/AtomicFile.h"
#include "engine/BackgroundWriter.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

const char* const kNameStem = "GameData";
const char* const kExtension = ".xml";
const char* const kPreferencesName = "preferences.txt";

std::string joinPath(const std::string& directory, const std::string& name) {
    // An empty directory yields the bare name; adding a slash would point at the root.
    if (directory.empty() || directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// A temporary left behind by an interrupted atomic write ("<name>.tmp.XXXXXX"): a data file's,
// or the preference store's beside it.
bool isWriteTemporary(const std::string& name) {
    return name.find(std::string(kExtension) + ".tmp.") != std::string::npos ||
           name.find(std::string(kPreferencesName) + ".tmp.") != std::string::npos;
}

// Sequence numbers above this are refused: a name near the largest integer would overflow
// the next one. Far more than a lifetime of saves (one new sequence per run).
constexpr int64_t kMaxSequence = 1000000000;

// Names passed over in one save when a name cannot be written (a directory stands there).
constexpr int kNamePassOvers = 8;

// How long a flush waits for the background writes.
constexpr std::chrono::milliseconds kFlushBound{5000};

// The errors that belong to one name, not to the disk: the next name may still be written.
bool isNameError(int error) {
    return error == EISDIR || error == ENOTEMPTY || error == EEXIST || error == ENOTDIR ||
           error == EBUSY;
}

// The file could be read: failing to open as a copy, it is damaged, not out of reach.
bool isReadable(const std::string& path) {
    std::string bytes;
    return eng::readFile(path, bytes, zipUtility::kMaxArchiveBytes);
}

// Leading decimal number of `text` from `pos`; 0 when there is none.
long componentValue(const std::string& text, std::size_t pos) {
    // Position 2 of "1_12_0" gives 12. Without a further underscore the length is huge and substr
    // stops at the end of the text. A position at or past the end gives 0 without calling substr,
    // which throws past the end.
    return pos < text.size() ? textLongValue(text.substr(pos, text.find('_', pos) - pos)) : 0;
}

}  // namespace

GameDataMananger* GameDataMananger::createWithDirectory(const std::string& directory,
                                                        const std::string& password,
                                                        const std::string& versionName) {
    auto* manager = new GameDataMananger(directory, password, versionName);
    manager->autorelease();
    return manager;
}

GameDataMananger::GameDataMananger(const std::string& directory, const std::string& password,
                                   const std::string& versionName)
    : password_(password), appVersionName_(versionName) {
    document_ = GameDataOperate::create();
    document_->retain();
    currentFileName_ = eng::String::create("");
    currentFileName_->retain();
    foundNames_ = eng::Array::create();
    foundNames_->retain();
    directory_ = eng::String::create(directory);
    directory_->retain();
    writer_ = std::make_unique<eng::BackgroundWriter>();
    // A first run's folder is made here if the host has not, durable in its parent.
    eng::makeDirectoryDurably(directory);
    removeWriteTemporaries();
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        eng::log("data directory %s cannot be written: %s", directory.c_str(),
                 std::strerror(error));
        noteSaveFailure(saveFailureReason(error));
    }
    openDataFile();
}

GameDataMananger::~GameDataMananger() {
    flushSaves();
    writer_.reset();
    directory_->release();
    foundNames_->release();
    currentFileName_->release();
    document_->release();
}

// The getters read the document in memory, so they also see changes whose save is still held back.
bool GameDataMananger::getBoolForKey(const char* key, bool defaultValue) const {
    return document_->getBoolForKey(key, defaultValue);
}

int GameDataMananger::getIntegerForKey(const char* key, int defaultValue) const {
    return document_->getIntegerForKey(key, defaultValue);
}

double GameDataMananger::getDoubleForKey(const char* key, double defaultValue) const {
    return document_->getDoubleForKey(key, defaultValue);
}

float GameDataMananger::getFloatForKey(const char* key, float defaultValue) const {
    return document_->getFloatForKey(key, defaultValue);
}

std::string GameDataMananger::getStringForKey(const char* key,
                                              const std::string& defaultValue) const {
    return document_->getStringForKey(key, defaultValue);
}

// When the document refuses the value, nothing is saved and the caller gets false; the other
// setters work the same way.
bool GameDataMananger::setBoolForKey(const char* key, bool value) {
    if (!document_->setBoolForKey(key, value)) return false;
    saveOrDefer();
    return true;
}

bool GameDataMananger::setIntegerForKey(const char* key, int value) {
    if (!document_->setIntegerForKey(key, value)) return false;
    saveOrDefer();
    return true;
}

bool GameDataMananger::setFloatForKey(const char* key, float value) {
    if (!document_->setFloatForKey(key, value)) return false;
    saveOrDefer();
    return true;
}

bool GameDataMananger::setDoubleForKey(const char* key, double value) {
    if (!document_->setDoubleForKey(key, value)) return false;
    saveOrDefer();
    return true;
}

bool GameDataMananger::setStringForKey(const char* key, const char* value) {
    if (!document_->setStringForKey(key, value)) return false;
    saveOrDefer();
    return true;
}

void GameDataMananger::saveOrDefer() {
    // While a hold is in place, any number of changes leaves one mark instead of one save each.
    if (saveHolds_ > 0) {
        savePending_ = true;
    } else {
        saveDataFile();
    }
}

void GameDataMananger::holdSaves() {
    ++saveHolds_;
}

void GameDataMananger::releaseSaves() {
    // The order of the tests matters: a release without a hold stops before the count can go below
    // 0. After two holds and three changes, the first release only lowers the count to 1, and the
    // second writes once.
    if (saveHolds_ == 0 || --saveHolds_ > 0 || !savePending_) return;
    savePending_ = false;
    saveDataFile();
}

void GameDataMananger::removeWriteTemporaries() {
    // Nothing has been written yet in this process: every temporary is an earlier one's.
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(getDirectory())) {
        if (!isWriteTemporary(name)) continue;
        eng::log("removing %s, left by an interrupted write", name.c_str());
        eng::removeFile(pathFor(name));
    }
}

std::string GameDataMananger::pathFor(const std::string& name) const {
    return joinPath(directory_->getString(), name);
}

// What the saves write, kept by the background writer's thread from the end of start-up
// on: the main thread hands it each save's text and hears back only why a save failed.
//
// Every save writes the session's newest copy. The first save that makes it durable also
// rotates: it writes the backups (the other slots, the copy that was opened among them) and
// removes the copies the rotation drops. Where slot 0 was opened, the newest copy takes the
// next sequence number and slot 1 is dropped; where an older slot was opened, the newest
// copy is slot 0's name again, unless that copy is out of reach: then it takes the next
// sequence number too, so that no copy left where it was outranks the session. A copy out
// of reach is never written over nor removed.
struct GameDataMananger::Rotation {
    std::string directory;
    // The name of the session's newest copy: slot 0's, or a name after it (nextSequence).
    std::string newest;
    bool newestIsNextCopy = false;
    std::string version;
    int64_t nextSequence = 0;
    // The slots other than the newest copy's, newest first: each written with the first
    // durable save (a backup; a failure there is only logged) or, when dropped, removed then.
    struct Slot {
        std::string name;
        bool dropped;
    };
    std::vector<Slot> older;
    // The names past the fourth, removed once the first save is durable.
    std::vector<std::string> surplus;
    // Copies that exist but could not be opened: never written over nor removed.
    std::set<std::string> kept;
    bool rotated = false;
    DataFileWriter writer;

    std::string pathOf(const std::string& name) const { return joinPath(directory, name); }

    std::string nextCopyName() const {
        return std::string(kNameStem) + "_" + version + "_" + std::to_string(nextSequence) +
               kExtension;
    }

    // The newest copy, passing over names after slot 0's that cannot be written.
    bool writeNewest(const std::string& text, const std::tm& stamp, int& error) {
        for (int attempt = 0; attempt <= kNamePassOvers; ++attempt) {
            if (writer.write(pathOf(newest), text, stamp, error)) return true;
            if (!newestIsNextCopy || !isNameError(error) || nextSequence >= kMaxSequence) {
                return false;
            }
            eng::log("data file %s cannot be written; passed over", newest.c_str());
            ++nextSequence;
            newest = nextCopyName();
        }
        return false;
    }

    // A file at the name that cannot be read: a copy out of reach, left where it is.
    bool outOfReach(const std::string& name) const {
        const std::string path = pathOf(name);
        if (!eng::fileExists(path) || isReadable(path)) return false;
        eng::log("data file %s cannot be read; left where it is", name.c_str());
        return true;
    }

    // Backups go only above every copy out of reach: one below it would hold a newer state
    // under an older name, and lose to the copy out of reach once that is readable again.
    void rotate(const std::string& text, const std::tm& stamp) {
        int ignored = 0;
        bool belowOutOfReach = false;
        for (const Slot& slot : older) {
            belowOutOfReach = belowOutOfReach || kept.count(slot.name) || outOfReach(slot.name);
            if (belowOutOfReach) continue;
            if (slot.dropped) {
                eng::removeFile(pathOf(slot.name));
            } else {
                writer.write(pathOf(slot.name), text, stamp, ignored);
            }
        }
        for (const std::string& name : surplus) {
            if (eng::fileExists(pathOf(name)) && !outOfReach(name)) eng::removeFile(pathOf(name));
        }
        rotated = true;
    }

    // One save; "" when the newest copy holds the text, else why it does not.
    std::string run(const std::string& text, const std::tm& stamp) {
        int error = 0;
        bool written = writeNewest(text, stamp, error);
        if (!written && error == ENOENT && !eng::fileExists(directory)) {
            // The data folder was removed while the game ran: made again, with every copy
            // the rotation keeps.
            eng::log("data directory %s is gone; made again", directory.c_str());
            written =
                eng::makeDirectoryDurably(directory, &error) && writeNewest(text, stamp, error);
            rotated = false;
        }
        if (!written) return saveFailureReason(error);
        if (!rotated) rotate(text, stamp);
        return std::string();
    }
};

std::string GameDataMananger::saveFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "no access";
        case ENOENT:
        case ENOTDIR:
            return "the data folder is gone";
        default:
            return "the disk could not be written";
    }
}

void GameDataMananger::noteSaveFailure(const std::string& reason) {
    ++failedSaves_;
    saveFailure_ = reason;
    eng::log("Your progress can't be saved: %s", reason.c_str());
}

void GameDataMananger::collectSaveFailures() {
    for (const std::string& reason : writer_->takeFailures()) noteSaveFailure(reason);
}

bool GameDataMananger::flushSaves() {
    const bool done = writer_->flush(kFlushBound);
    collectSaveFailures();
    return done;
}

int GameDataMananger::saveDataFile() {
    collectSaveFailures();
    // The frame prints the document; the writer compresses, encrypts, writes and renames.
    std::string text = document_->printText();
    const std::tm stamp = eng::Clock::shared()->localTime();
    std::shared_ptr<Rotation> rotation = rotation_;
    lastSave_ = writer_->submit(
        [rotation, text = std::move(text), stamp] { return rotation->run(text, stamp); });
    return 1;
}

int GameDataMananger::findAllFiles(const std::string& directory) {
    if (!isDirectory(directory)) return -1;
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(directory)) {
        if (name[0] == '.' || name.find(kNameStem) == std::string::npos || isWriteTemporary(name)) {
            continue;
        }
        std::string version, sequence;
        splitStringWithStr(name, version, sequence);
        if (textLongValue(sequence) > kMaxSequence) {
            eng::log("data file %s: sequence out of range; not a copy", name.c_str());
            continue;
        }
        eng::log("%s", joinPath(directory, name).c_str());
        foundNames_->addObject(eng::String::create(name));
    }
    return 0;
}

void GameDataMananger::migrate(const std::string& newest, const std::string& directory) {
    // The copy starts at sequence 0 of the running version: going from 1.2.0 to 1.3.0,
    // GameData_1_2_0_7.xml is copied to GameData_1_3_0_0.xml.
    std::string newName = std::string(kNameStem) + "_" + getCurAppVersion() + "_0" + kExtension;
    GameDataOperate* old = GameDataOperate::create();
    // The copy is listed first only once it is written; until then the old copies stay in
    // the list, so an unreadable newest file still falls back to the older ones.
    if (old->openFileWithAppID(joinPath(directory, newest).c_str(), password_.c_str(), false) &&
        old->hasRoot() && old->saveFileTo(joinPath(directory, newName).c_str())) {
        // At the front, the copy becomes slot 0 and the file it was made from becomes slot 1.
        foundNames_->insertObject(eng::String::create(newName), 0);
    } else {
        eng::log("data file %s could not be migrated", newest.c_str());
    }
}

int GameDataMananger::createDataFile(_datafile& slots, const std::string& directory) {
    foundNames_->removeAllObjects();
    findAllFiles(directory);
    const std::string prefix = std::string(kNameStem) + "_" + getCurAppVersion() + "_";
    auto nameAt = [this](std::size_t i) {
        return static_cast<eng::String*>(foundNames_->objectAtIndex(i))->getString();
    };
    if (foundNames_->count() == 0) {
        for (int slot = 0; slot < 4; ++slot) {
            slots.names[slot] = prefix + std::to_string(3 - slot) + kExtension;
        }
        return 0;
    }
    // The four newest first, in order; the rest are only pruned, so their order does not
    // matter: linear in the number of names.
    std::vector<std::string> names;
    names.reserve(foundNames_->count());
    for (std::size_t i = 0; i < foundNames_->count(); ++i) names.push_back(nameAt(i));
    const auto newestFirst = [](const std::string& a, const std::string& b) {
        return compareFileName(a, b) > 0;
    };
    std::partial_sort(names.begin(), names.begin() + std::min<std::size_t>(4, names.size()),
                      names.end(), newestFirst);
    foundNames_->removeAllObjects();
    for (const std::string& name : names) foundNames_->addObject(eng::String::create(name));
    std::string version, sequence;
    splitStringWithStr(nameAt(0), version, sequence);
    if (compareFileVersion(version, getCurAppVersion()) < 0) migrate(nameAt(0), directory);

    for (int slot = 0; slot < 4; ++slot) {
        slots.names[slot] = static_cast<std::size_t>(slot) < foundNames_->count()
                                ? nameAt(static_cast<std::size_t>(slot))
                                : std::string();
    }
    // A missing slot k takes the name prefix + (3 - k), or else another of prefix 2, 1 and 0,
    // one that is no other slot's and comes before slot 0's, so that its copy never outranks
    // the newest. Where there is none (slot 0 is the migrated copy, sequence 0), it stays
    // empty.
    for (int slot = 1; slot < 4; ++slot) {
        if (!slots.names[slot].empty()) continue;
        for (int candidate : {3 - slot, 2, 1, 0}) {
            const std::string name = prefix + std::to_string(candidate) + kExtension;
            const bool used = std::find(std::begin(slots.names), std::end(slots.names), name) !=
                              std::end(slots.names);
            if (!used && compareFileName(name, slots.names[0]) < 0) {
                slots.names[slot] = name;
                break;
            }
        }
    }
    // Copies past the fourth go at the first durable save (Rotation).
    return 0;
}

bool GameDataMananger::openDataFile() {
    createDataFile(slots_, directory_->getString());
    auto rotation = std::make_shared<Rotation>();
    rotation->directory = directory_->getString();
    for (std::size_t i = 4; i < foundNames_->count(); ++i) {
        rotation->surplus.push_back(
            static_cast<eng::String*>(foundNames_->objectAtIndex(i))->getString());
    }
    rotation_ = rotation;
    const char* password = password_.c_str();
    // The slots in turn, then the older copies: where the four newest cannot be opened, the
    // next readable one is still the player's.
    std::vector<std::string> candidates(std::begin(slots_.names), std::end(slots_.names));
    candidates.insert(candidates.end(), rotation->surplus.begin(), rotation->surplus.end());
    int opened = -1;
    for (std::size_t i = 0; i < candidates.size() && opened < 0; ++i) {
        const std::string& name = candidates[i];
        if (name.empty()) continue;
        setCurrentFileName(name);
        std::string path = pathFor(name);
        if (document_->openFileWithAppID(path.c_str(), password, false)) {
            opened = static_cast<int>(std::min<std::size_t>(i, 4));
        } else if (isReadable(path)) {
            eng::log("data file %s is damaged; deleted", name.c_str());
            eng::removeFile(path);
        } else {
            eng::log("data file %s cannot be opened; left where it is", name.c_str());
            rotation->kept.insert(name);
        }
    }
    if (opened < 0) {
        // Nothing could be read: an empty document under slot 0's name.
        setCurrentFileName(slots_.names[0]);
        document_->openFileWithAppID(pathFor(slots_.names[0]).c_str(), password, false);
        if (!document_->hasRoot()) document_->createDefaultXMLDoc();
    }
    rotation->writer.setPassword(password_);
    std::string sequence;
    splitStringWithStr(slots_.names[0], rotation->version, sequence);
    rotation->nextSequence = textLongValue(sequence) + 1;
    const bool fromSlotZero = opened <= 0;
    rotation->newestIsNextCopy = (fromSlotZero || rotation->kept.count(slots_.names[0])) &&
                                 rotation->nextSequence <= kMaxSequence;
    rotation->newest = rotation->newestIsNextCopy ? rotation->nextCopyName() : slots_.names[0];
    for (int slot = 0; slot < 4; ++slot) {
        const std::string& name = slots_.names[slot];
        if (!name.empty() && name != rotation->newest) {
            rotation->older.push_back({name, fromSlotZero && slot == 1});
        }
    }
    return opened >= 0;
}

void GameDataMananger::setCurrentFileName(const std::string& name) {
    currentFileName_->release();
    currentFileName_ = eng::String::create(name);
    currentFileName_->retain();
}

std::string GameDataMananger::versionPart(const std::string& versionName) {
    std::string part = versionName;
    int components = 1;
    for (char& c : part) {
        if (c == '.') {
            c = '_';
            ++components;
        }
    }
    // Pads to three components, because splitStringWithStr finds its parts by counting
    // underscores: "2" becomes "2_0_0", "2.1" becomes "2_1_0" and "1.2.3" becomes "1_2_3".
    if (components == 1) part += "_0_0";
    if (components == 2) part += "_0";
    return part;
}

std::string GameDataMananger::getCurAppVersion() const {
    return versionPart(appVersionName_);
}

void GameDataMananger::splitStringWithStr(const std::string& fileName, std::string& version,
                                          std::string& sequence) {
    version.clear();
    sequence.clear();
    // "GameData_1_2_0_3.xml" has its underscores at 8, 10, 12 and 14, so the version is "1_2_0"
    // and the sequence, without the four characters of the extension, is "3".
    std::size_t underscores[4];
    std::size_t pos = 0;
    for (std::size_t& at : underscores) {
        at = fileName.find('_', pos);
        // With fewer than four underscores both outputs stay empty. Empty parts compare as 0, so
        // such a file sorts behind one of version 1_0_0.
        if (at == std::string::npos) return;
        pos = at + 1;
    }
    version = fileName.substr(underscores[0] + 1, underscores[3] - underscores[0] - 1);
    std::size_t end = fileName.size() >= 4 ? fileName.size() - 4 : 0;
    if (end > underscores[3] + 1)
        sequence = fileName.substr(underscores[3] + 1, end - underscores[3] - 1);
}

int GameDataMananger::compareFileVersion(const std::string& a, const std::string& b) {
    std::size_t pa = 0, pb = 0;
    for (;;) {
        long va = componentValue(a, pa), vb = componentValue(b, pb);
        // Compares numbers, not text: 1_10_0 is newer than 1_9_0, though as text it would come
        // first.
        if (va != vb) return va < vb ? -1 : 1;
        std::size_t na = a.find('_', pa), nb = b.find('_', pb);
        // Stops when either side runs out, so further components do not count: 1_2 and 1_2_5 are
        // equal.
        if (na == std::string::npos || nb == std::string::npos) return 0;
        pa = na + 1;
        pb = nb + 1;
    }
}

int GameDataMananger::compareFileName(const std::string& a, const std::string& b) {
    std::string versionA, sequenceA, versionB, sequenceB;
    splitStringWithStr(a, versionA, sequenceA);
    splitStringWithStr(b, versionB, sequenceB);
    // Differing versions decide without the sequence, which counts only within one version; there
    // 10 beats 9.
    if (versionA != versionB) return compareFileVersion(versionA, versionB);
    long sa = textLongValue(sequenceA), sb = textLongValue(sequenceB);
    return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

bool GameDataMananger::isFileExist(const std::string& path) {
    return eng::fileExists(path);
}

bool GameDataMananger::isDirectory(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, so a link to a directory is not taken for one and findAllFiles
    // cannot run in circles through it.
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DataFileRecordStore::DataFileRecordStore(std::string directory, std::string password,
                                         std::string versionName)
    : directory_(std::move(directory)),
      password_(std::move(password)),
      versionName_(std::move(versionName)) {}

DataFileRecordStore::~DataFileRecordStore() {
    if (manager_) manager_->release();
}

GameDataMananger* DataFileRecordStore::manager() {
    if (!manager_) {
        manager_ = GameDataMananger::createWithDirectory(directory_, password_, versionName_);
        manager_->retain();
    }
    return manager_;
}

void DataFileRecordStore::saveRecord(const std::string& key, const std::string& text) {
    manager()->setStringForKey(key.c_str(), text.c_str());
}

void DataFileRecordStore::holdWrites() {
    manager()->holdSaves();
}

void DataFileRecordStore::releaseWrites() {
    manager()->releaseSaves();
}

bool DataFileRecordStore::flushWrites() {
    return manager()->flushSaves();
}

uint64_t DataFileRecordStore::writeMark() {
    return manager()->lastSave();
}

bool DataFileRecordStore::isDurable(uint64_t mark) {
    return manager()->isSaveDone(mark);
}

std::string DataFileRecordStore::writeFailure() {
    manager()->collectSaveFailures();
    return manager()->getSaveFailure();
}

eng::String* DataFileRecordStore::loadRecord(const std::string& key) {
    std::string text = manager()->getStringForKey(key.c_str(), "");
    if (text.empty()) text = eng::PreferenceStore::getInstance()->getStringForKey(key);
    // Split at "#", only the empty text has no piece.
    if (splitPieces(text, '#').empty()) return nullptr;
    return eng::String::create(text);
}
