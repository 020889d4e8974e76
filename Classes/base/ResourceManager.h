#pragma once
// Resolves resource keys to asset names ("ResourcesMapping.plist") and item-position keys to
// design-resolution points ("gameitemposition.plist"), and builds the keys of card, chip,
// badge and shuffle-frame resources from game values.
#include <string>

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

class ResourceManager : public eng::Ref {
public:
    // The process-wide instance, created on first use, when it reads "ResourcesMapping.plist"
    // and "gameitemposition.plist" (a file that cannot be read leaves its table empty).
    static ResourceManager* defaultResourceManager();

    // Replace the lookup tables (retained; null means empty): tests and tools hand them in.
    void setResourceNames(eng::Dictionary* names);
    void setItemPositions(eng::Dictionary* positions);

    // The name stored under the key, or null. Both read the resource-name table.
    eng::String* getImageName(const std::string& key) const;
    eng::String* getAudiosName(const std::string& key) const;
    // The position entry's text, or null when absent or not text.
    eng::String* getItemsPosArrayStr(const std::string& key) const;
    // "x,y" read as a point; (0, 0) when absent or not text.
    eng::Point getItemPosition(const std::string& key) const;

    // Card faces: suit 0 heart, 1 spade, 2 club, 3 diamond; rank 1 to 13. Null when invalid.
    eng::String* getPokerCardName(int suit, int rank) const;
    // The card back's name (empty when the table has none); new string object.
    eng::String* getPokerCardBgName() const;
    // The chip face's name for a denomination; an empty string object for any other value.
    eng::String* getChipsName(int value) const;
    // The name under the key as a new string object (empty when absent).
    eng::String* getClueName(const std::string& key) const;

    // The same pictures as textures read straight from their image files (not through an
    // atlas, not cached); autoreleased, null when there is no name or no readable file.
    eng::Texture2D* getPokerCard(int suit, int rank) const;
    eng::Texture2D* getPokerCardBg() const;
    eng::Texture2D* getChipsTexture(int value) const;
    eng::Texture2D* getClueTexture(const std::string& key) const;
    // Badge 1 to 31: its text and its popup frame; empty string objects for other indices.
    static eng::String* getShineWord(int index);
    static eng::String* getShineIconName(int index);
    // The name under prefix + n + "_normal", or null.
    eng::String* getShuffleIconName(const std::string& prefix, int n) const;

    // Key builders ("" when the input is out of range).
    static std::string pokerCardKey(int suit, int rank);
    static std::string chipKey(int value);
    static std::string shuffleIconKey(const std::string& prefix, int n);

    ~ResourceManager() override;

private:
    ResourceManager();
    eng::Dictionary* names_ = nullptr;
    eng::Dictionary* positions_ = nullptr;
};
