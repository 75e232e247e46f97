// Buckets of state keys that grow by doubling, then by one last step to their budget.
#include "solver/StateTable.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace solver {
namespace {

constexpr std::size_t kInitialBuckets = 128;

} // namespace

StateBucket* StateTable::allocateBuckets(std::size_t count) {
    const std::size_t bytes = count * sizeof(StateBucket);
#ifdef __linux__
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    madvise(memory, bytes, MADV_HUGEPAGE);
    return static_cast<StateBucket*>(memory);
#else
    return static_cast<StateBucket*>(std::aligned_alloc(alignof(StateBucket), bytes));
#endif
}

void StateTable::freeBuckets(StateBucket* buckets, std::size_t count) {
    if (buckets == nullptr) return;
#ifdef __linux__
    munmap(buckets, count * sizeof(StateBucket));
#else
    (void)count;
    std::free(buckets);
#endif
}

StateTable::StateTable(std::size_t budget) : memoryBudget(budget) {
    std::size_t initial = kInitialBuckets;
    while (initial > 2 && initial * sizeof(StateBucket) > memoryBudget) initial /= 2;
    buckets = allocateBuckets(initial);
    if (buckets == nullptr) throw std::bad_alloc();
#ifndef __linux__
    std::fill(buckets, buckets + initial, StateBucket{});
#endif
    bucketCount = initial;
    growAt = initial * StateBucket::kWays / 4 * 3;
    peakBytes = initial * sizeof(StateBucket);
}

StateTable::~StateTable() { freeBuckets(buckets, bucketCount); }

bool StateTable::grow() {
    // Doubles while the new buckets take at most an eighth of the budget, then takes at once
    // whatever fits beside the old ones: a last doubling would hold old and new together and
    // leave the final table at about two thirds of the budget instead of seven eighths.
    const std::size_t oldBytes = bucketCount * sizeof(StateBucket);
    if (oldBytes >= memoryBudget) return false;
    const std::size_t room = (memoryBudget - oldBytes) / sizeof(StateBucket);
    const bool doubling = bucketCount * 2 * sizeof(StateBucket) <= memoryBudget / 8;
    const std::size_t newCount = doubling ? bucketCount * 2 : room;
    if (newCount < bucketCount + bucketCount / 4) return false;
    StateBucket* next = allocateBuckets(newCount);
    if (next == nullptr) return false;
#ifndef __linux__
    std::fill(next, next + newCount, StateBucket{});
#endif
    std::size_t kept = 0;
    for (std::size_t b = 0; b < bucketCount; ++b) {
        const StateBucket& bucket = buckets[b];
        for (int w = 0; w < StateBucket::kWays; ++w) {
            const StateKey& key = bucket.keys[w];
            if (StateBucket::isEmpty(key)) continue;
            const std::size_t home = bucketOf(key, newCount);
            // Twice the room: a key is only forgotten here when its two buckets hold 12 others.
            if (StateBucket::place(next[home], next[nextBucket(home, newCount)], key, bucket.marks[w],
                                   StateBucket::WhenFull::Forget) == StateBucket::Placed::Stored) {
                ++kept;
            }
        }
    }
    forgotten += count - kept;
    count = kept;
    peakBytes = std::max(peakBytes, oldBytes + newCount * sizeof(StateBucket));
    freeBuckets(buckets, bucketCount);
    buckets = next;
    bucketCount = newCount;
    growAt = newCount * StateBucket::kWays / 4 * 3;
    return true;
}

void StateTable::noteStored() {
    if (++storedThisEra < bucketCount * StateBucket::kWays) return;
    storedThisEra = 0;
    era = (era + 1) % StateBucket::kEras;
}

void StateTable::raiseMemoryBudget(std::size_t bytes) {
    if (bytes <= memoryBudget) return;
    memoryBudget = bytes;
    atLimit = false;
}

StateTable::InsertResult StateTable::insert(const StateKey& key) {
    if (count >= growAt && !atLimit && !grow()) atLimit = true;
    for (;;) {
        const std::size_t b = bucketOf(key, bucketCount);
        // Below its budget the table grows rather than forget.
        const auto whenFull = atLimit ? StateBucket::WhenFull::Forget : StateBucket::WhenFull::Refuse;
        switch (StateBucket::place(buckets[b], buckets[nextBucket(b, bucketCount)], key, StateBucket::mark(era, 0),
                                   whenFull)) {
        case StateBucket::Placed::AlreadyPresent:
            return InsertResult::AlreadyPresent;
        case StateBucket::Placed::Stored:
            ++count;
            noteStored();
            return InsertResult::Inserted;
        case StateBucket::Placed::Replaced:
            ++forgotten;
            noteStored();
            return InsertResult::Inserted;
        case StateBucket::Placed::NoRoom:
            if (!grow()) atLimit = true;
            break;
        }
    }
}

} // namespace solver
