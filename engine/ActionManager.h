#pragma once
// Steps the running actions of every target once per scheduler tick, in order of the
// targets' first action and then of the actions' arrival. An action first steps on the tick
// after it was added. Finished actions are stopped and dropped. Targets are weak (a node
// removes its actions on cleanup and destruction); a target and its action are retained
// while the action steps, so a call-back may stop actions or remove its own node.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace eng {

class Node;

class ActionManager {
public:
    // Starts the action on the target and retains it until it finishes or is removed. An
    // action that is already running is left alone (and logged).
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target's actions do not step.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // The scheduler calls beginFrame at the start of its tick and update at its end (one
    // frame of the actions); actions added in between wait for the next frame.
    void beginFrame() { ++tick_; }
    void update();

private:
    struct Entry {
        RefPtr<Action> action;  // null once removed
        uint64_t addedTick;
    };
    struct Element {
        Node* target;  // null once all its actions are removed
        std::vector<Entry> actions;
    };
    Element* find(const Node* target) const;
    void dropEntry(Element* element, Entry& entry);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    std::unordered_set<const Node*> paused_;
    uint64_t tick_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace eng
