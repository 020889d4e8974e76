#pragma once
// One key/value document bound to one data-file archive and its password.
//
// The document is XML: a "1.0" declaration, then the root element "Root" holding one child
// element per key with the value as its text. It is kept as the single entry of a zip
// archive (zipUtility), named after the archive's own file name.
#include <string>

#include "engine/Ref.h"
#include "DataFileWriter.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class GameDataOperate : public eng::Ref {
public:
    static GameDataOperate* create();
    ~GameDataOperate() override;

    // Binds the path and password, then reads the archive. A missing file gives
    // an empty document and succeeds; a file that exists but cannot be read fails.
    // The flag is not used.
    bool openFileWithAppID(const char* path, const char* password, bool unused);
    // Reads and parses the archive at `path` with the bound password, retrying with the
    // empty password (entries stored unencrypted). True only when a root element was parsed.
    bool openXMLFile(const char* path);
    // Replaces the document with the declaration and an empty "Root".
    bool createDefaultXMLDoc();
    // Prints the document (indented) and writes it as the archive at the bound path; does
    // nothing without a document. False (and "fail save to zip file") when it was not
    // written; the file on disk then keeps its previous bytes. A write of the same text to
    // the path the last write went to is skipped while that file is there: it holds them.
    bool flush();
    // Writes the document to `path` as flush does and, once written, binds the archive path
    // to it (the entry is named after the file). A failed write leaves the binding as it was.
    bool saveFileTo(const char* path);

    std::string getStringForKey(const char* key, const std::string& defaultValue) const;
    // Only the text "true" reads as true.
    bool getBoolForKey(const char* key, bool defaultValue) const;
    int getIntegerForKey(const char* key, int defaultValue) const;
    double getDoubleForKey(const char* key, double defaultValue) const;
    float getFloatForKey(const char* key, float defaultValue) const;

    // Put the formatted value under the key. A null key or a name that is not a valid XML
    // element name does nothing (and returns false): it would make the document unreadable.
    bool setStringForKey(const char* key, const char* value);
    bool setIntegerForKey(const char* key, int value);
    bool setDoubleForKey(const char* key, double value);
    bool setFloatForKey(const char* key, float value);
    bool setBoolForKey(const char* key, bool value);

    // The document as the data file holds it: printed indented, without the terminator.
    std::string printText() const;

    // Something exists at `path`, readable or not.
    static bool isFileExist(const char* path);

    // The document, null before the first open; the bound archive path.
    tinyxml2::XMLDocument* getDocument() const { return document_; }
    const std::string& getFilePath() const { return filePath_; }
    bool hasRoot() const;

private:
    GameDataOperate() = default;
    tinyxml2::XMLElement* elementForKey(const char* key) const;
    void bind(const char* path);
    bool readArchive(const std::string& password);
    bool writeArchive(const std::string& path);

    tinyxml2::XMLDocument* document_ = nullptr;
    std::string filePath_;
    std::string password_;
    DataFileWriter writer_;
};
