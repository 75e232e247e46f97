// The set of states reached by several searches at once: exact keys in a fixed number of
// buckets that any number of threads use together. Like StateTable, it forgets the key of least
// work near a new one when there is no room (StateTable.h says why that is sound).
#pragma once

#include "solver/StateBucket.h"
#include "solver/StateKey.h"
#include "solver/StateTable.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace solver {

class SharedStateTable final {
public:
    using InsertResult = StateTable::InsertResult;

    // Takes all of `memoryBytes` for buckets at once; the system backs them as they are touched.
    explicit SharedStateTable(std::size_t memoryBytes);
    ~SharedStateTable();
    SharedStateTable(const SharedStateTable&) = delete;
    SharedStateTable& operator=(const SharedStateTable&) = delete;

    // Safe to call from several threads. A key that two threads insert together is taken once.
    InsertResult insert(const StateKey& key);
    // Whether `key` is held now (a key found counts as met, as by insert); stores nothing.
    bool contains(const StateKey& key);
    void noteWork(const StateKey& key, int work);
    // Loads both buckets of `key`: its lookup takes their locks, which lie on their second lines.
    void prefetch(const StateKey& key) const {
        const std::size_t b = StateTable::bucketOf(key, bucketCount);
        const StateBucket* spill = buckets + StateTable::nextBucket(b, bucketCount);
        prefetchLine(buckets + b);
        prefetchLine(reinterpret_cast<const char*>(buckets + b) + 64);
        prefetchLine(spill);
        prefetchLine(reinterpret_cast<const char*>(spill) + 64);
    }
    std::size_t size() const {
        return stored.load(std::memory_order_relaxed) - forgotten.load(std::memory_order_relaxed);
    }
    std::size_t getForgotten() const { return forgotten.load(std::memory_order_relaxed); }
    std::size_t getBytes() const { return bucketCount * sizeof(StateBucket); }

private:
    // Holds a key's two buckets (taken in address order, so two threads never wait on each other
    // in a circle) for as long as it lives.
    class Hold final {
    public:
        Hold(StateBucket* buckets, std::size_t count, const StateKey& key);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        StateBucket& home;
        StateBucket& spill;
    };

    // Read by every lookup, written once: apart from the counters, which every new key changes,
    // so that a lookup does not wait for another thread's count.
    alignas(64) StateBucket* buckets = nullptr;
    std::size_t bucketCount = 0;
    // The era: a whole table's worth of new keys, modulo StateBucket::kEras; changes seldom.
    std::atomic<int> currentEra{0};
    alignas(64) std::atomic<std::size_t> stored{0}; // keys stored ever: held + forgotten
    std::atomic<std::size_t> forgotten{0};

    int era() const { return currentEra.load(std::memory_order_relaxed); }
    // Counts one more key stored, and moves the era on when a table's worth has been.
    void noteStored();
};

} // namespace solver
