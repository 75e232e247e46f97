// Runs the actions of every node. Removal only clears a slot; empty slots and entries are dropped
// once no operation is under way, and the nodes they held are released last.
#include "platform/engine/ActionManager.h"

#include <cassert>

namespace engine {

// Each node with actions has one Entry, owned by entries_, which sets the stepping order, and
// found through byTarget_. Adding fills a slot and starts the action; removal or finishing empties
// the slot and calls stop(). Every operation that changes slots first takes a Busy, and when the
// outermost one ends, compact() brings both tables back in step. Callbacks may therefore add and
// remove actions during a loop, but must not call update().
ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target) {
    // An action that reports a target is refused, so one object can't be started on a second node.
    if (!action || !target || action->getTarget()) return;
    Busy busy(*this);
    Entry* entry = findEntry(target);
    if (!entry) {
        // Entries are allocated one by one, so Entry pointers in byTarget_ and in running loops
        // stay valid when entries_ grows.
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = RefPtr<Node>(target);
        byTarget_[target] = entry;
    }
    for (const Slot& slot : entry->slots) {
        if (slot.action == action) return;
    }
    // Taken before the move below leaves `action` null.
    Action* raw = action.get();
    entry->slots.push_back({std::move(action), updateSerial_});
    raw->startWithTarget(target);
}

void ActionManager::removeSlot(Entry& entry, size_t i) {
    // The slot is empty before stop() runs, so a stop() that re-enters the manager can't remove
    // the action twice, and the local reference keeps the action alive through the call. An
    // already empty slot is left alone, which the remove-all loops rely on.
    RefPtr<Action> action = std::move(entry.slots[i].action); // leaves the slot empty
    if (action) action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Busy busy(*this);
    for (size_t e = 0; e < entries_.size(); ++e) {
        Entry& entry = *entries_[e];
        for (size_t i = 0; i < entry.slots.size(); ++i) {
            if (entry.slots[i].action.get() != action) continue;
            removeSlot(entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Busy busy(*this);
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        const RefPtr<Action>& action = entry->slots[i].action;
        if (!action || action->getTag() != tag) continue;
        removeSlot(*entry, i);
        return;
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Busy busy(*this);
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        // This refers into the slot vector, which a stop() that adds an action may reallocate, so
        // it must not be read after removeSlot.
        const RefPtr<Action>& action = entry->slots[i].action;
        if (action && action->getTag() == tag) removeSlot(*entry, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Busy busy(*this);
    Entry* entry = findEntry(target);
    if (!entry) return;
    // The size is read again each round, so a slot appended by a stop() is cleared too.
    for (size_t i = 0; i < entry->slots.size(); ++i)
        removeSlot(*entry, i);
}

void ActionManager::removeAllActions() {
    Busy busy(*this);
    for (size_t e = 0; e < entries_.size(); ++e) {
        Entry& entry = *entries_[e];
        for (size_t i = 0; i < entry.slots.size(); ++i)
            removeSlot(entry, i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action.get();
    }
    return nullptr;
}

// Empty slots are skipped, so the count is right even before compaction.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    size_t count = 0;
    for (const Slot& slot : entry->slots)
        count += slot.action ? 1 : 0;
    return count;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : entries_) {
        for (const Slot& slot : entry->slots)
            count += slot.action ? 1 : 0;
    }
    return count;
}

void ActionManager::update(float dt) {
    // A nested update would raise updateSerial_ under the outer loop, which would then step
    // actions added in this same frame.
    assert(!updating_ && "ActionManager::update re-entered from an action");
    Busy busy(*this);
    updating_ = true;
    // An action added between frames at serial 4 is stepped when this makes it 5; one added during
    // that update carries 5 and waits for 6.
    ++updateSerial_;
    // Indices, not iterators: callbacks may append entries and slots. Those appended now carry
    // this update's serial and wait for the next frame.
    for (size_t e = 0; e < entries_.size(); ++e) {
        Entry* entry = entries_[e].get();
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (!entry->slots[i].action || entry->slots[i].addedIn == updateSerial_) continue;
            // Holds the action while its step runs, as a callback may empty the slot. The slot is
            // indexed afresh afterwards because the vector may have moved.
            RefPtr<Action> action = entry->slots[i].action;
            action->step(dt);
            if (!action->isDone()) continue;
            // A callback may have removed it already; then it was stopped there.
            if (entry->slots[i].action != action) continue;
            removeSlot(*entry, i);
        }
    }
    updating_ = false;
}

void ActionManager::compact() {
    // Destroying these nodes can re-enter the manager, where a new Busy takes busy_ from 0 to 1
    // and back and runs compact() again, so both tables must be consistent by then.
    std::vector<RefPtr<Node>> released;
    for (auto& entry : entries_) {
        std::erase_if(entry->slots, [](const Slot& slot) { return !slot.action; });
        if (!entry->slots.empty()) continue;
        // The key is read before the move below empties entry->target.
        byTarget_.erase(entry->target.get());
        released.push_back(std::move(entry->target));
    }
    std::erase_if(entries_,
                  [](const std::unique_ptr<Entry>& entry) { return entry->slots.empty(); });
    // `released` goes last: a node destroyed here may call back into this manager.
}

} // namespace engine
