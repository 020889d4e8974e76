#include "GameDataMananger.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "TextUtils.h"
#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

const char* const kNameStem = "GameData";
const char* const kExtension = ".xml";

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// A temporary left behind by an interrupted atomic write ("<name>.tmp.XXXXXX").
bool isWriteTemporary(const std::string& name) {
    return name.find(std::string(kExtension) + ".tmp.") != std::string::npos;
}

// Leading decimal number of `text` from `pos`; 0 when there is none.
long componentValue(const std::string& text, std::size_t pos) {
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
    removeWriteTemporaries();
    openDataFile();
}

GameDataMananger::~GameDataMananger() {
    directory_->release();
    foundNames_->release();
    currentFileName_->release();
    document_->release();
}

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
    if (saveHolds_ == 0 || --saveHolds_ > 0 || !savePending_) return;
    savePending_ = false;
    saveDataFile();
}

void GameDataMananger::removeWriteTemporaries() {
    // Nothing has been written yet in this process: every temporary is an earlier one's.
    for (const std::string& name : eng::FileUtils::getInstance()->listFiles(getDirectory())) {
        if (name.find(kNameStem) == std::string::npos || !isWriteTemporary(name)) continue;
        eng::log("removing %s, left by an interrupted write", name.c_str());
        std::remove(pathFor(name).c_str());
    }
}

std::string GameDataMananger::pathFor(const std::string& name) const {
    return joinPath(directory_->getString(), name);
}

bool GameDataMananger::writeTo(const std::string& name) {
    return document_->saveFileTo(pathFor(name).c_str());
}

void GameDataMananger::createWhereMissing(const std::string& name) {
    if (!isFileExist(pathFor(name))) writeTo(name);
}

void GameDataMananger::deleteFile(const std::string& name) const {
    std::string path = pathFor(name);
    if (isFileExist(path)) std::remove(path.c_str());
}

int GameDataMananger::saveDataFile() {
    const std::string& current = currentFileName_->getString();
    int opened = -1;
    for (int slot = 0; slot < 4 && opened < 0; ++slot) {
        if (slots_.names[slot] == current) opened = slot;
    }
    // Each write goes through a temporary renamed over the target, so replacing a file is
    // one step and a copy is never left half written.
    switch (opened) {
        case 0: {
            document_->flush();
            std::string version, sequence;
            splitStringWithStr(slots_.names[0], version, sequence);
            long next = textLongValue(sequence) + 1;
            writeTo(std::string(kNameStem) + "_" + version + "_" + std::to_string(next) +
                    kExtension);
            deleteFile(slots_.names[1]);
            createWhereMissing(slots_.names[2]);
            createWhereMissing(slots_.names[3]);
            break;
        }
        case 1:
            document_->flush();
            writeTo(slots_.names[0]);
            createWhereMissing(slots_.names[2]);
            createWhereMissing(slots_.names[3]);
            break;
        case 2:
            writeTo(slots_.names[0]);
            writeTo(slots_.names[1]);
            createWhereMissing(slots_.names[3]);
            break;
        case 3:
            writeTo(slots_.names[0]);
            writeTo(slots_.names[1]);
            createWhereMissing(slots_.names[2]);
            break;
        default:
            break;
    }
    return 1;
}

int GameDataMananger::findAllFiles(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return -1;
    int result = 0;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        std::string path = joinPath(directory, name);
        if (isDirectory(path)) {
            if (findAllFiles(path) < 0) {
                result = -1;
                break;
            }
            continue;
        }
        eng::log("%s", path.c_str());
        if (name.find(kNameStem) != std::string::npos && !isWriteTemporary(name)) {
            foundNames_->addObject(eng::String::create(name));
        }
    }
    ::closedir(dir);
    return result;
}

void GameDataMananger::migrate(const std::string& newest, const std::string& directory) {
    std::string newName = std::string(kNameStem) + "_" + getCurAppVersion() + "_0" + kExtension;
    GameDataOperate* old = GameDataOperate::create();
    // The copy is listed first only once it is written; until then the old copies stay in
    // the list, so an unreadable newest file still falls back to the older ones.
    if (old->openFileWithAppID(joinPath(directory, newest).c_str(), password_.c_str(), false) &&
        old->hasRoot() && old->saveFileTo(joinPath(directory, newName).c_str())) {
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
    // Newest first: a bubble sort whose passes end at the previous pass's last swap.
    std::size_t unsorted = foundNames_->count();
    while (unsorted > 1) {
        std::size_t lastSwap = 0;
        for (std::size_t i = 1; i < unsorted; ++i) {
            if (compareFileName(nameAt(i - 1), nameAt(i)) < 0) {
                foundNames_->exchangeObjectAtIndex(i - 1, i);
                lastSwap = i;
            }
        }
        unsorted = lastSwap;
    }
    std::string version, sequence;
    splitStringWithStr(nameAt(0), version, sequence);
    if (compareFileVersion(version, getCurAppVersion()) < 0) migrate(nameAt(0), directory);

    slots.names[0] = nameAt(0);
    for (int slot = 1; slot < 4; ++slot) {
        slots.names[slot] = static_cast<std::size_t>(slot) < foundNames_->count()
                                ? nameAt(static_cast<std::size_t>(slot))
                                : prefix + std::to_string(3 - slot) + kExtension;
    }
    for (std::size_t i = 4; i < foundNames_->count(); ++i) {
        std::string path = joinPath(directory, nameAt(i));
        if (isFileExist(path)) std::remove(path.c_str());
    }
    return 0;
}

bool GameDataMananger::openDataFile() {
    createDataFile(slots_, directory_->getString());
    const char* password = password_.c_str();
    for (int slot = 0; slot < 4; ++slot) {
        currentFileName_->release();
        currentFileName_ = eng::String::create(slots_.names[slot]);
        currentFileName_->retain();
        std::string path = pathFor(slots_.names[slot]);
        if (document_->openFileWithAppID(path.c_str(), password, false)) return true;
        eng::log("data file %s cannot be read; deleted", slots_.names[slot].c_str());
        std::remove(path.c_str());
    }
    currentFileName_->release();
    currentFileName_ = eng::String::create(slots_.names[0]);
    currentFileName_->retain();
    return document_->openFileWithAppID(pathFor(slots_.names[0]).c_str(), password, false);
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
    std::size_t underscores[4];
    std::size_t pos = 0;
    for (std::size_t& at : underscores) {
        at = fileName.find('_', pos);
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
        if (va != vb) return va < vb ? -1 : 1;
        std::size_t na = a.find('_', pa), nb = b.find('_', pb);
        if (na == std::string::npos || nb == std::string::npos) return 0;
        pa = na + 1;
        pb = nb + 1;
    }
}

int GameDataMananger::compareFileName(const std::string& a, const std::string& b) {
    std::string versionA, sequenceA, versionB, sequenceB;
    splitStringWithStr(a, versionA, sequenceA);
    splitStringWithStr(b, versionB, sequenceB);
    if (versionA != versionB) return compareFileVersion(versionA, versionB);
    long sa = textLongValue(sequenceA), sb = textLongValue(sequenceB);
    return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

bool GameDataMananger::isFileExist(const std::string& path) {
    return eng::fileExists(path);
}

bool GameDataMananger::isDirectory(const std::string& path) {
    struct stat info {};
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

eng::String* DataFileRecordStore::loadRecord(const std::string& key) {
    std::string text = manager()->getStringForKey(key.c_str(), "");
    if (text.empty()) text = eng::PreferenceStore::getInstance()->getStringForKey(key);
    // Split at "#", only the empty text has no piece.
    if (splitPieces(text, '#').empty()) return nullptr;
    return eng::String::create(text);
}
