#pragma once
// The members a screen's layout binds by name. Each name has a retaining slot of one node
// kind; the layout reader's offers fill the slots, and once the layout has loaded every slot
// left empty is logged, so the screen finds an unbound member as null and skips it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class LayoutMembers {
public:
    // The slot lives in the same screen object as this table.
    template <class T>
    void add(const std::string& name, eng::RefPtr<T>& slot) {
        entries_.push_back({name,
                            [&slot](eng::Node* node) {
                                T* typed = dynamic_cast<T*>(node);
                                if (typed) slot.reset(typed);
                                return typed != nullptr;
                            },
                            [&slot] { return slot.get() != nullptr; }});
    }

    // A node the layout offers for `name`; false when there is no such member or the node is
    // of another kind.
    bool assign(const std::string& name, eng::Node* node) const {
        for (const Entry& entry : entries_) {
            if (entry.name == name) return entry.assign(node);
        }
        return false;
    }

    // Logs every member the layout `source` left unbound; true when all are bound.
    bool checkBound(const std::string& source) const {
        bool all = true;
        for (const Entry& entry : entries_) {
            if (entry.bound()) continue;
            eng::log("layout %s: member '%s' is not bound", source.c_str(), entry.name.c_str());
            all = false;
        }
        return all;
    }

private:
    struct Entry {
        std::string name;
        std::function<bool(eng::Node*)> assign;
        std::function<bool()> bound;
    };
    std::vector<Entry> entries_;
};
