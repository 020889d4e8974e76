#include "GameDataOperate.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include "TextUtils.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "zipUtility.h"

namespace {

// printf into a string as long as the output needs.
std::string formatNumber(const char* format, double value) {
    int size = std::snprintf(nullptr, 0, format, value);
    if (size <= 0) return std::string();
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, value);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The ASCII subset of XML element names; every key of the game is one.
bool isElementName(const char* key) {
    if (!key || !isNameStart(*key)) return false;
    for (const char* c = key + 1; *c; ++c) {
        if (!isNameStart(*c) && !(*c >= '0' && *c <= '9') && *c != '-' && *c != '.') {
            return false;
        }
    }
    return true;
}

}  // namespace

GameDataOperate* GameDataOperate::create() {
    auto* operate = new GameDataOperate();
    operate->autorelease();
    return operate;
}

GameDataOperate::~GameDataOperate() {
    delete document_;
}

void GameDataOperate::bind(const char* path) {
    filePath_ = path;
}

bool GameDataOperate::openFileWithAppID(const char* path, const char* password, bool /*unused*/) {
    if (!path) return false;
    eng::log("%s", path);
    bind(path);
    password_ = password ? password : "";
    writer_.setPassword(password_);
    if (openXMLFile(path)) return true;
    if (!isFileExist(path)) return createDefaultXMLDoc();
    return false;
}

bool GameDataOperate::readArchive(const std::string& password) {
    zipUtility* zip = zipUtility::create();
    std::string text;
    bool read =
        zip->unzipOpenFile(filePath_.c_str(), password.c_str()) && zip->unzipFileToMemory(text);
    zip->unzipCloseFile();
    if (!read) return false;
    return document_->Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && hasRoot();
}

bool GameDataOperate::openXMLFile(const char* path) {
    if (!path || !isFileExist(path)) return false;
    delete document_;
    document_ = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    filePath_ = path;
    if (readArchive(password_)) return true;
    return !password_.empty() && readArchive(std::string());
}

bool GameDataOperate::createDefaultXMLDoc() {
    delete document_;
    document_ = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    document_->InsertEndChild(document_->NewDeclaration("1.0"));
    document_->InsertEndChild(document_->NewElement("Root"));
    return true;
}

bool GameDataOperate::hasRoot() const {
    return document_ && document_->FirstChildElement();
}

std::string GameDataOperate::printText() const {
    if (!document_) return std::string();
    tinyxml2::XMLPrinter printer(nullptr, false);
    document_->Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool GameDataOperate::writeArchive(const std::string& path) {
    if (!document_) return false;
    int error = 0;
    return writer_.write(path, printText(), eng::Clock::shared()->localTime(), error);
}

bool GameDataOperate::flush() {
    return writeArchive(filePath_);
}

bool GameDataOperate::saveFileTo(const char* path) {
    if (!path || !writeArchive(path)) return false;
    bind(path);
    return true;
}

tinyxml2::XMLElement* GameDataOperate::elementForKey(const char* key) const {
    if (!key || !document_) return nullptr;
    tinyxml2::XMLElement* root = document_->FirstChildElement();
    return root ? root->FirstChildElement(key) : nullptr;
}

std::string GameDataOperate::getStringForKey(const char* key,
                                             const std::string& defaultValue) const {
    tinyxml2::XMLElement* element = elementForKey(key);
    const char* text = element ? element->GetText() : nullptr;
    return text ? std::string(text) : defaultValue;
}

bool GameDataOperate::getBoolForKey(const char* key, bool defaultValue) const {
    tinyxml2::XMLElement* element = elementForKey(key);
    const char* text = element ? element->GetText() : nullptr;
    return text ? std::string(text) == "true" : defaultValue;
}

int GameDataOperate::getIntegerForKey(const char* key, int defaultValue) const {
    tinyxml2::XMLElement* element = elementForKey(key);
    const char* text = element ? element->GetText() : nullptr;
    return text ? textIntValue(text) : defaultValue;
}

double GameDataOperate::getDoubleForKey(const char* key, double defaultValue) const {
    tinyxml2::XMLElement* element = elementForKey(key);
    const char* text = element ? element->GetText() : nullptr;
    return text ? std::strtod(text, nullptr) : defaultValue;
}

float GameDataOperate::getFloatForKey(const char* key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

bool GameDataOperate::setStringForKey(const char* key, const char* value) {
    if (!key || !value || !hasRoot()) return false;
    if (!isElementName(key)) {
        eng::log("data file key \"%s\" is not an element name", key);
        return false;
    }
    tinyxml2::XMLElement* element = elementForKey(key);
    if (!element) {
        element = document_->NewElement(key);
        document_->FirstChildElement()->InsertEndChild(element);
    }
    // Replaces the first child's text, or adds a text node.
    element->SetText(value);
    return true;
}

bool GameDataOperate::setIntegerForKey(const char* key, int value) {
    return setStringForKey(key, std::to_string(value).c_str());
}

bool GameDataOperate::setDoubleForKey(const char* key, double value) {
    return setStringForKey(key, formatNumber("%f", value).c_str());
}

bool GameDataOperate::setFloatForKey(const char* key, float value) {
    return setDoubleForKey(key, value);
}

bool GameDataOperate::setBoolForKey(const char* key, bool value) {
    return setStringForKey(key, value ? "true" : "false");
}

bool GameDataOperate::isFileExist(const char* path) {
    return path && eng::fileExists(path);
}
