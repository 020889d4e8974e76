#pragma once
// The layout reader: turns a layout file (docs/layout-format.md) into a node tree.
//
// Reading happens in two steps. parseLayout turns the text into a tree of line records and
// checks only the syntax; the reader then makes a node per record (a loader registered under
// the record's `class`, else the built-in type), applies the attributes, binds members and
// menu selectors through the owner and finally calls the owner's onNodeLoaded once.
// Bad input gives log lines and is skipped; it never throws or crashes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Node;

// One node line of a layout file and the node lines nested under it.
struct LayoutRecord {
    std::string type;
    // In file order; a key given twice keeps its last value.
    std::vector<std::pair<std::string, std::string>> attributes;
    int line = 0;  // 1-based line number in the file
    std::vector<LayoutRecord> children;

    // The value of `key`, or null when the line does not give it.
    const std::string* find(const std::string& key) const;
};

// Parses layout text. Returns false (with a log line naming `source`) when there is no valid
// root: a missing or bad header, or a bad root line. Malformed lines below the root are logged
// and skipped together with the lines nested under them.
bool parseLayout(const std::string& text, const std::string& source, LayoutRecord& root);

// The object that receives a layout's members and selectors: the owner passed to the reader,
// else the root node when it implements this interface.
class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    // Offered each node with `member=NAME`; false means there is no such member.
    virtual bool assignMember(const std::string& name, Node* node) = 0;
    // The callback for `selector=NAME`, or an empty function when the name is unknown.
    virtual std::function<void(Ref* sender)> resolveMenuSelector(const std::string& name) = 0;
    // Called once, after the whole file has been read and bound.
    virtual void onNodeLoaded() {}
};

class LayoutReader {
public:
    // A factory returns a new autoreleased node (as `create()` does), or null on failure.
    using Factory = std::function<Node*()>;
    static void registerLoader(const std::string& className, Factory factory);
    static void unregisterLoader(const std::string& className);
    static bool hasLoader(const std::string& className);

    // The root node, autoreleased, or null (with a log line) when the file cannot be read or
    // has no valid root.
    static Node* readNodeGraphFromFile(const std::string& file, LayoutOwner* owner = nullptr);
    // As above from text in memory; `source` names it in log lines.
    static Node* readNodeGraphFromString(const std::string& text, LayoutOwner* owner = nullptr,
                                         const std::string& source = "<string>");
};

}  // namespace eng
