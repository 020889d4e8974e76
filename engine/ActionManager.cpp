/*
 * Keeps the running actions grouped by target and steps them once per tick. elements_ owns the
 * groups in stepping order, while byTarget_ finds a group by its node and holds only groups that
 * still have a live action. Removal goes through dropEntry, which blanks an entry but leaves it in
 * place; compact erases the blanks later, because update walks both vectors by index and
 * call-backs may add or remove actions meanwhile. tick_ tells a new action from one that is due.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager::addAction: null action or target");
        return;
    }
    if (action->getTarget()) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    Element* element = find(target);
    if (!element) {
        // Elements are held by pointer so that the addresses in byTarget_ stay valid when
        // elements_ grows.
        elements_.push_back(std::make_unique<Element>(Element{target, {}}));
        element = elements_.back().get();
        byTarget_[target] = element;
    }
    // The arrival tick holds the first step back: an action added during tick 6 carries 6, and
    // update skips it until beginFrame has made tick_ 7.
    element->actions.push_back(Entry{action, tick_});
    action->startWithTarget(target);
}

void ActionManager::dropEntry(Element* element, Entry& entry) {
    // The local reference keeps the action alive until stop below has run, even if the list held
    // the last one.
    RefPtr<Action> action = std::move(entry.action);
    entry.action = nullptr;
    dirty_ = true;
    bool empty = std::none_of(element->actions.begin(), element->actions.end(),
                              [](const Entry& e) { return e.action; });
    // Once its last action is gone the node is unmapped at once, so an action added to it during
    // the same update gets a new element at the end of elements_ instead of joining one that
    // compact will erase.
    if (empty && element->target) {
        byTarget_.erase(element->target);
        element->target = nullptr;
    }
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getTarget());
    if (!element) return;
    for (auto& entry : element->actions) {
        if (entry.action.get() == action) {
            dropEntry(element, entry);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (auto& entry : element->actions) {
        if (entry.action && entry.action->getTag() == tag) {
            dropEntry(element, entry);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (auto& entry : element->actions) {
        if (entry.action) dropEntry(element, entry);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    // Stop via removeAllActionsFromTarget so the lists stay consistent while actions go.
    std::vector<Node*> targets;
    // The targets are copied first because each removal may compact elements_, which would break a
    // loop over it.
    for (auto& element : elements_) {
        if (element->target) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
    paused_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (auto& entry : element->actions) {
        if (entry.action && entry.action->getTag() == tag) return entry.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const Entry& e) { return e.action; }));
}

// The pause belongs to the node, not to its actions: it may be set before any action exists, and
// dropping the node's actions leaves it set. removeAllActions clears it for all nodes.
void ActionManager::pauseTarget(Node* target) {
    paused_.insert(target);
}

void ActionManager::resumeTarget(Node* target) {
    paused_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return paused_.count(target) != 0;
}

void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    for (auto& element : elements_) {
        auto& list = element->actions;
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.action; }),
            list.end());
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const std::unique_ptr<Element>& e) { return !e->target; }),
                    elements_.end());
}

void ActionManager::update() {
    updating_ = true;
    // Elements added during the loop are visited, but their actions wait for the next tick.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element* element = elements_[i].get();
        if (!element->target || paused_.count(element->target)) continue;
        RefPtr<Node> target(element->target);
        for (std::size_t j = 0; j < element->actions.size() && element->target; ++j) {
            Entry& entry = element->actions[j];
            if (!entry.action || entry.addedTick >= tick_) continue;
            RefPtr<Action> action = entry.action;
            action->step();
            // The step may have removed the action or added others (the vector may move).
            Entry& after = element->actions[j];
            // A blanked slot fails the comparison, so an action that its own call-back removed is
            // not dropped twice.
            if (after.action == action.get() && action->isDone()) dropEntry(element, after);
        }
    }
    updating_ = false;
    compact();
}

}  // namespace eng
