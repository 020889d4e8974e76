#pragma once
// The engine's key/value store for a few small settings, kept in one file in the data
// directory. Every setter hands the whole file to a writer thread, which replaces it
// atomically and durably: the caller's frame never waits for the disk, and flush() waits
// for the writes where the process may end next. The store is meant for a handful of keys,
// not for records.
//
// Values are stored as text: integers and floating values in decimal, bools as "true" or
// "false". A getter of another type than the setter reads the text leniently. A missing key
// gives the getter's default ("" , 0, false). A damaged file is logged and the store starts
// empty; the file is left as it is until the next set replaces it.
//
// A platform with a key/value store of its own (Android's shared preferences) can stand in
// for the file: setBackend sends every read and write there instead.
//
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class BackgroundWriter;

// A platform's own key/value store of texts.
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    // The text under `key`, or none when the store does not hold the key.
    virtual std::optional<std::string> value(const std::string& key) const = 0;
    // Puts `value` under `key`, or removes the key when there is none; false when the store
    // could not keep it.
    virtual bool setValue(const std::string& key, const std::optional<std::string>& value) = 0;
};

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.txt";
    static constexpr size_t kMaxFileBytes = 1 << 20;

    static PreferenceStore* getInstance();
    // Forgets all values and the directory (tests).
    static void resetForTests();

    // Uses the file in `dir` from now on and loads its values in place of the current ones.
    // Until a directory is set, values live in memory only.
    void setDirectory(const std::string& dir);
    const std::string& getDirectory() const { return directory_; }
    std::string getFilePath() const;
    // Reads and writes go to `backend` from now on (not owned; it must outlive its use); null
    // goes back to the values of the file.
    void setBackend(PreferenceBackend* backend) { backend_ = backend; }
    PreferenceBackend* getBackend() const { return backend_; }

    bool hasKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key) const { return getStringForKey(key, ""); }
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void deleteValueForKey(const std::string& key);

    // Writes unsaved changes (those whose write failed) and waits, a few seconds at most,
    // until every write is durable. True when nothing is left unsaved.
    bool flush();

    // The file's text for `values`, and back; parse returns false for a damaged text.
    static std::string serialize(const std::map<std::string, std::string>& values);
    static bool parse(const std::string& text, std::map<std::string, std::string>& values);

private:
    PreferenceStore();
    ~PreferenceStore();
    std::optional<std::string> lookup(const std::string& key) const;
    void set(const std::string& key, std::string value);
    // Hands the values to the writer; without a directory they stay unsaved, in memory.
    void writeInBackground();

    PreferenceBackend* backend_ = nullptr;
    std::string directory_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;  // changes not handed to the writer, or whose write failed
    std::unique_ptr<BackgroundWriter> writer_;  // made at the first write
};

}  // namespace eng
