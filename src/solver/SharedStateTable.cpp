// A spin lock in each bucket: a thread holds a key's two buckets while it looks the key up and
// stores it, which takes a few dozen nanoseconds, so a waiting thread spins rather than sleeps.
#include "solver/SharedStateTable.h"

#include <algorithm>
#include <new>
#include <thread>

namespace solver {
namespace {

using Lock = std::atomic_ref<std::uint8_t>;

// The exchange takes the lock when it finds 0, and its acquire pairs with the store in release, so
// the new holder sees the bucket as the last one left it.
void take(StateBucket& bucket) {
    for (int spins = 0; Lock(bucket.lock).exchange(1, std::memory_order_acquire) != 0; ++spins) {
        // Waiting only reads, so the waiting threads don't keep pulling the cache line from the
        // holder; after 64 spins each further one yields the processor.
        while (Lock(bucket.lock).load(std::memory_order_relaxed) != 0) {
            if (++spins > 64) std::this_thread::yield();
        }
    }
}

void release(StateBucket& bucket) { Lock(bucket.lock).store(0, std::memory_order_release); }

} // namespace

SharedStateTable::Hold::Hold(StateBucket* buckets, std::size_t count, const StateKey& key)
    : home(buckets[StateTable::bucketOf(key, count)]),
      spill(buckets[StateTable::nextBucket(StateTable::bucketOf(key, count), count)]) {
    // One bucket can serve as both; taking its lock twice would spin forever.
    if (&home == &spill) {
        take(home);
        return;
    }
    take(&home < &spill ? home : spill);
    take(&home < &spill ? spill : home);
}

SharedStateTable::Hold::~Hold() {
    release(home);
    // A second release of the same bucket could free a lock that another thread has just taken.
    if (&spill != &home) release(spill);
}

// There are at least two buckets, so a very small memoryBytes is exceeded.
SharedStateTable::SharedStateTable(std::size_t memoryBytes)
    : bucketCount(std::max<std::size_t>(memoryBytes / sizeof(StateBucket), 2)) {
    buckets = StateTable::allocateBuckets(bucketCount);
    if (buckets == nullptr) throw std::bad_alloc();
#ifndef __linux__
    std::fill(buckets, buckets + bucketCount, StateBucket{});
#endif
}

SharedStateTable::~SharedStateTable() { StateTable::freeBuckets(buckets, bucketCount); }

SharedStateTable::InsertResult SharedStateTable::insert(const StateKey& key) {
    StateBucket::Placed placed;
    {
        // The inner scope gives up both locks before the shared counters are touched, which keeps
        // the hold short.
        const Hold hold(buckets, bucketCount, key);
        placed = StateBucket::place(hold.home, hold.spill, key, StateBucket::mark(era(), 0),
                                    StateBucket::WhenFull::Forget);
    }
    switch (placed) {
    case StateBucket::Placed::AlreadyPresent:
        return InsertResult::AlreadyPresent;
    case StateBucket::Placed::Stored:
        noteStored();
        return InsertResult::Inserted;
    // The new key took the place of a held one: stored and forgotten both grow by one, so size()
    // stays the same.
    case StateBucket::Placed::Replaced:
    case StateBucket::Placed::NoRoom: // not asked for
        forgotten.fetch_add(1, std::memory_order_relaxed);
        noteStored();
        return InsertResult::Inserted;
    }
    return InsertResult::Inserted;
}

void SharedStateTable::noteStored() {
    const std::size_t perEra = bucketCount * StateBucket::kWays;
    // fetch_add gives each caller its own count, so exactly one thread sees each multiple of
    // perEra. If perEra were 8000, the 24000th key would set era 3 modulo kEras.
    const std::size_t now = stored.fetch_add(1, std::memory_order_relaxed) + 1;
    if (now % perEra == 0) currentEra.store(static_cast<int>(now / perEra % StateBucket::kEras), std::memory_order_relaxed);
}

bool SharedStateTable::contains(const StateKey& key) {
    // The lookup needs the locks too, since find is handed the current mark for a key it meets.
    const Hold hold(buckets, bucketCount, key);
    return StateBucket::find(hold.home, hold.spill, key, StateBucket::mark(era(), 0));
}

void SharedStateTable::noteWork(const StateKey& key, int work) {
    const Hold hold(buckets, bucketCount, key);
    StateBucket::noteWork(hold.home, hold.spill, key, era(), work);
}

} // namespace solver
