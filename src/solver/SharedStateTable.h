// The set of states reached by several searches at once: exact keys in a fixed-size
// open-addressing table that any number of threads insert into without locks.
#pragma once

#include "solver/StateKey.h"
#include "solver/StateTable.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace solver {

class SharedStateTable final {
public:
    using InsertResult = StateTable::InsertResult;

    // Takes all of `memoryBytes` for slots at once; the system backs them as they are touched.
    explicit SharedStateTable(std::size_t memoryBytes);
    ~SharedStateTable();
    SharedStateTable(const SharedStateTable&) = delete;
    SharedStateTable& operator=(const SharedStateTable&) = delete;

    // Safe to call from several threads. A key that two threads insert together is taken once.
    InsertResult insert(const StateKey& key);
    void prefetch(const StateKey& key) const { __builtin_prefetch(slots + StateTable::slotOf(key, slotCount)); }
    std::size_t size() const { return count.load(std::memory_order_relaxed); }
    std::size_t getBytes() const { return slotCount * sizeof(StateKey); }

private:
    StateKey* slots = nullptr;
    std::size_t slotCount = 0;
    std::size_t limit = 0; // inserts refused from this many keys on
    std::atomic<std::size_t> count{0};
};

} // namespace solver
