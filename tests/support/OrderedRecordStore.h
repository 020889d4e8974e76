#pragma once
// Record slots in memory that also keep the order in which keys were written. As in the data
// file, a key whose text is empty holds nothing.
#include <string>
#include <vector>

#include "GameStatistics.h"

class OrderedRecordStore : public MemoryRecordStore {
public:
    void saveRecord(const std::string& key, const std::string& text) override {
        written.push_back(key);
        MemoryRecordStore::saveRecord(key, text);
    }
    eng::String* loadRecord(const std::string& key) override {
        eng::String* stored = MemoryRecordStore::loadRecord(key);
        return stored && !stored->getString().empty() ? stored : nullptr;
    }
    // The stored text, or "" when the key holds nothing.
    std::string text(const std::string& key) {
        eng::String* stored = loadRecord(key);
        return stored ? stored->getString() : "";
    }

    std::vector<std::string> written;
};
