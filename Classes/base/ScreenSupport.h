#pragma once
// What the screens share: resource names and positions, and binding the members a layout
// file names. A layout is outside data: a member it does not give, or gives as a node of
// another kind, is logged and stays empty, and the screens check every member before they
// use it.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class Scene;
}

namespace shell {

// The name behind a resource key; empty when the resource table has none.
std::string imageName(const std::string& key);
// The point behind an item-position key; (0, 0) when there is none.
eng::Point itemPosition(const std::string& key);
// A sprite frame's name behind a resource key, shown by `sprite` (nothing when either is
// missing).
void showFrame(eng::Node* sprite, const std::string& key);

// Binds `node` to `member` when it is of the member's kind. False (and a log line) otherwise.
template <class T>
bool bindMember(const char* screen, const std::string& name, eng::Node* node,
                eng::RefPtr<T>& member) {
    T* typed = dynamic_cast<T*>(node);
    if (!typed) {
        eng::log("%s: the layout's %s is not of its kind", screen, name.c_str());
        return false;
    }
    member.reset(typed);
    return true;
}

// The press handler of `screen` that a layout's selector names, or an empty function.
template <class Screen>
std::function<void(eng::Ref*)> pressFor(
    Screen* screen, const std::map<std::string, void (Screen::*)(eng::Ref*)>& presses,
    const std::string& name) {
    auto it = presses.find(name);
    if (it == presses.end()) return nullptr;
    auto press = it->second;
    return [screen, press](eng::Ref* sender) { (screen->*press)(sender); };
}

// A new scene holding `layer`; an empty one when the layer could not be made.
eng::Scene* sceneHolding(eng::Node* layer);

// Logs each member the layout left empty.
void logMissingMembers(const char* screen,
                       std::initializer_list<std::pair<const char*, const eng::Ref*>> members);

}  // namespace shell
