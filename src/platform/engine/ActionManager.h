// Runs the actions of every node: steps them once a frame and removes them when they finish.
#pragma once

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Holds a reference on every node that has actions, so a node never dies mid-action.
// Order of stepping: targets in the order their first action was added, each target's actions in
// the order they were added. Changes made while update() runs (from callbacks) are safe: an action
// added then is first stepped on the next frame, a removed one is not stepped again, and a target
// released then stays alive until update() returns. Removing an action calls its stop().
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on target (startWithTarget) and steps it from the next update on.
    // Ignored for a null action or target, or an action already running here.
    void addAction(RefPtr<Action> action, Node* target);
    void removeAction(Action* action);
    // Removes the first action of target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // Every action of every target (director reset).
    void removeAllActions();

    // The first running action of target with the tag; a non-owning view, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    // Steps every action by dt seconds; stops and removes those that finish.
    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action; // null once removed
        uint64_t addedIn = 0;  // the update serial current when it was added
    };
    struct Entry {
        RefPtr<Node> target;
        std::vector<Slot> slots;
    };
    // Defers compaction while any public operation (or update) is under way, so a callback that
    // re-enters the manager never sees entries vanish from under a loop.
    class Busy {
    public:
        explicit Busy(ActionManager& manager) : manager_(manager) { ++manager_.busy_; }
        ~Busy() {
            if (--manager_.busy_ == 0) manager_.compact();
        }

    private:
        ActionManager& manager_;
    };

    Entry* findEntry(const Node* target) const;
    // Clears slot i of entry and stops its action; compaction comes later.
    void removeSlot(Entry& entry, size_t i);
    // Drops empty slots and entries; the targets they held are released after the tables agree.
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    uint64_t updateSerial_ = 0;
    bool updating_ = false;
    int busy_ = 0;
};

} // namespace engine
