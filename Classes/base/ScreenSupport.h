#pragma once
// What the screens share: resource names and positions, and binding the members a layout
// file names. A layout is outside data: a member it does not give, or gives as a node of
// another kind, is logged and stays empty, and the screens check every member before they
// use it.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/LayoutReader.h"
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

// The members a screen's layout file names, each under its name there, listed once: binding
// a member and the check for those the layout left out both read the list.
template <class Screen>
class LayoutMembers {
public:
    struct Member {
        // The screen's member `field`.
        template <class T>
        Member(const std::string& name, eng::RefPtr<T> Screen::*field)
            : Member(BySlot(), name,
                     [field](Screen& screen) -> eng::RefPtr<T>& { return screen.*field; }) {}
        // Element `index` of the screen's member array `field`.
        template <class T, std::size_t N>
        Member(const std::string& name, eng::RefPtr<T> (Screen::*field)[N], std::size_t index)
            : Member(BySlot(), name, [field, index](Screen& screen) -> eng::RefPtr<T>& {
                  return (screen.*field)[index];
              }) {}

        std::string name;
        // Binds a node to the member; false (and a log line) when it is of another kind.
        std::function<bool(Screen& screen, const char* screenName, eng::Node* node)> bind;
        // Whether the layout has given the member.
        std::function<bool(Screen& screen)> given;

    private:
        struct BySlot {};
        // `slot(screen)` is the member.
        template <class Slot>
        Member(BySlot, const std::string& layoutName, Slot slot)
            : name(layoutName),
              bind([layoutName, slot](Screen& screen, const char* screenName, eng::Node* node) {
                  return bindMember(screenName, layoutName, node, slot(screen));
              }),
              given([slot](Screen& screen) { return static_cast<bool>(slot(screen)); }) {}
    };

    LayoutMembers(const char* screenName, std::vector<Member> members)
        : screenName_(screenName), members_(std::move(members)) {}

    // Binds the layout's member `name`. False when the screen has none of that name (the layout
    // reader logs that) or the node is of another kind (logged here).
    bool assign(Screen& screen, const std::string& name, eng::Node* node) const {
        for (const Member& member : members_) {
            if (member.name == name) return member.bind(screen, screenName_, node);
        }
        return false;
    }

    // Logs each member the layout left empty.
    void logMissing(Screen& screen) const {
        for (const Member& member : members_) {
            if (!member.given(screen)) {
                eng::log("%s: the layout gives no %s", screenName_, member.name.c_str());
            }
        }
    }

private:
    const char* screenName_;
    std::vector<Member> members_;
};

// A screen that its layout file builds: the layout's members are bound by the screen's list
// of them, `Screen::kLayoutMembers`.
template <class Screen>
class LayoutScreen : public eng::LayoutOwner {
public:
    bool assignMember(const std::string& name, eng::Node* node) override {
        return Screen::kLayoutMembers.assign(static_cast<Screen&>(*this), name, node);
    }
};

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

}  // namespace shell
