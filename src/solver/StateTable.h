// The set of states the search has already reached: exact keys in buckets that grow up to a
// memory budget. Once the budget is reached the table stays that size and makes room for a new
// key by forgetting the key of least work near it.
//
// Why forgetting is sound. A key is put in the table when its state is taken for expansion, or
// when a state from which stock taps alone lead to it is, so every key the table has ever held
// belongs to a state that was (or, handed over, will be) expanded in full, or to a state that
// taps lead to from such a one; a search skips a state only when its key is held. Forgetting a
// key only lets the search expand the state again. The proof of "unsolvable" (KlondikeState.cpp)
// needs nothing more than this. What forgetting could break is the end of the search: a state on
// the current path, forgotten and reached again, would be entered again and again around a
// cycle. The search therefore also keeps the keys of its path (DepthFirstSearch), so the path
// never repeats a state and each search ends.
#pragma once

#include "solver/StateBucket.h"
#include "solver/StateKey.h"

#include <cstddef>
#include <cstdint>

namespace solver {

class StateTable final {
public:
    enum class InsertResult { Inserted, AlreadyPresent };

    // `memoryBudget` bounds the bytes held at any time, growth included.
    explicit StateTable(std::size_t memoryBudget);
    ~StateTable();
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    // Inserted also when the key had been forgotten, or when room was made by forgetting another.
    InsertResult insert(const StateKey& key);
    // Whether `key` is held now (a key found counts as met, as by insert); stores nothing.
    bool contains(const StateKey& key) {
        const std::size_t b = bucketOf(key, bucketCount);
        return StateBucket::find(buckets[b], buckets[nextBucket(b, bucketCount)], key, StateBucket::mark(era, 0));
    }
    // Records, for the choice of what to forget, how much search lay below the state of `key`.
    void noteWork(const StateKey& key, int work) {
        const std::size_t b = bucketOf(key, bucketCount);
        StateBucket::noteWork(buckets[b], buckets[nextBucket(b, bucketCount)], key, era, work);
    }
    // A larger budget for the growths still to come; a table at its limit grows again.
    void raiseMemoryBudget(std::size_t bytes);
    // Starts loading the buckets where `key` would go, so that a later insert finds them in cache.
    void prefetch(const StateKey& key) const {
        const std::size_t b = bucketOf(key, bucketCount);
        const StateBucket* spill = buckets + nextBucket(b, bucketCount);
        prefetchLine(buckets + b);
        prefetchLine(reinterpret_cast<const char*>(buckets + b) + 64);
        prefetchLine(spill);
        prefetchLine(reinterpret_cast<const char*>(spill) + 64);
    }
    // Keys held now.
    std::size_t size() const { return count; }
    // Keys forgotten to make room for others.
    std::size_t getForgotten() const { return forgotten; }
    // The most bytes the table has held at once (during a growth, old and new buckets together).
    std::size_t getPeakBytes() const { return peakBytes; }

    // Bucket helpers, shared with SharedStateTable.
    // The home bucket of `key` among `count` buckets (any count, no division).
    static std::size_t bucketOf(const StateKey& key, std::size_t count) {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(key.hash()) * count) >> 64);
    }
    static std::size_t nextBucket(std::size_t bucket, std::size_t count) {
        return bucket + 1 == count ? 0 : bucket + 1;
    }
    // Zeroed buckets (all empty), backed by large pages where the system offers them: the table
    // is read at random, so fewer page-table misses make every probe cheaper. Null on failure.
    static StateBucket* allocateBuckets(std::size_t count);
    static void freeBuckets(StateBucket* buckets, std::size_t count);

private:
    bool grow();
    void noteStored();

    std::size_t memoryBudget = 0;
    StateBucket* buckets = nullptr;
    std::size_t bucketCount = 0;
    std::size_t count = 0;
    std::size_t growAt = 0;
    std::size_t forgotten = 0;
    int era = 0;
    std::size_t storedThisEra = 0;
    std::size_t peakBytes = 0;
    bool atLimit = false;
};

} // namespace solver
