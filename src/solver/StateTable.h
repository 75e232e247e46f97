// The set of states the search has already reached: exact keys in an open-addressing table that
// grows up to a memory budget.
#pragma once

#include "solver/StateKey.h"

#include <cstddef>
#include <cstdint>

namespace solver {

class StateTable final {
public:
    enum class InsertResult { Inserted, AlreadyPresent, Full };

    // `memoryBudget` bounds the bytes held at any time, growth included.
    explicit StateTable(std::size_t memoryBudget);
    ~StateTable();
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    InsertResult insert(const StateKey& key);
    // A larger budget for the growths still to come; one that was refused for lack of room is
    // tried again.
    void raiseMemoryBudget(std::size_t bytes);
    // Starts loading the slot where `key` would go, so that a later insert finds it in cache.
    void prefetch(const StateKey& key) const { __builtin_prefetch(slots + slotOf(key, slotCount)); }
    std::size_t size() const { return count; }
    // The most bytes the table has held at once (during a growth, old and new slots together).
    std::size_t getPeakBytes() const { return peakBytes; }

    // Slot helpers, shared with SharedStateTable.
    // The home slot of `key` in a table of `slotCount` slots (any size, no division).
    static std::size_t slotOf(const StateKey& key, std::size_t slotCount) {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(key.hash()) * slotCount) >> 64);
    }
    // Zeroed slots (all empty), backed by large pages where the system offers them: the table
    // is read at random, so fewer page-table misses make every probe cheaper. Null on failure.
    static StateKey* allocateSlots(std::size_t slotCount);
    static void freeSlots(StateKey* slots, std::size_t slotCount);

private:
    bool grow();
    static bool isEmpty(const StateKey& key) { return key.words[4] == 0; }

    std::size_t memoryBudget = 0;
    StateKey* slots = nullptr;
    std::size_t slotCount = 0;
    std::size_t count = 0;
    std::size_t growAt = 0;
    std::size_t peakBytes = 0;
    bool atLimit = false;
};

} // namespace solver
