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
    void noteWork(const StateKey& key, int work);
    void prefetch(const StateKey& key) const {
        const std::size_t b = StateTable::bucketOf(key, bucketCount);
        __builtin_prefetch(buckets + b);
        __builtin_prefetch(reinterpret_cast<const char*>(buckets + b) + 64);
        __builtin_prefetch(buckets + StateTable::nextBucket(b, bucketCount));
    }
    std::size_t size() const { return count.load(std::memory_order_relaxed); }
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

    StateBucket* buckets = nullptr;
    std::size_t bucketCount = 0;
    std::atomic<std::size_t> count{0};
    std::atomic<std::size_t> forgotten{0};
    std::atomic<std::size_t> stored{0}; // keys stored ever: count + forgotten

    int era() const {
        return static_cast<int>(stored.load(std::memory_order_relaxed) / (bucketCount * StateBucket::kWays) %
                                StateBucket::kEras);
    }
};

} // namespace solver
