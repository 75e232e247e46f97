// The slots of the state tables: buckets of six keys on two cache lines. A key lives in its home
// bucket or the next one; when both are full, a key is forgotten to make room (StateTable.h says
// why forgetting never makes a verdict wrong). Each key carries a mark for that choice: the size
// class of the search made below its state, and the table's era when it was last met.
#pragma once

#include "solver/StateKey.h"

#include <cstddef>
#include <cstdint>

namespace solver {

// Starts loading the cache line at `address` into the cache. Written as an instruction of its
// own: the compiler drops its prefetch builtin from a function that it finds has no other
// effect, as the tables' prefetch functions have none (GCC 12 left not one in the solver).
inline void prefetchLine(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

struct alignas(64) StateBucket {
    static constexpr int kWays = 6;
    // A table's era advances each time it has stored as many keys as it holds; it counts modulo 4.
    static constexpr int kEras = 4;

    enum class Placed {
        AlreadyPresent, // the key was there
        Stored,         // in a free way
        Replaced,       // over another key, which is forgotten
        NoRoom,         // both buckets full, and nothing may be forgotten
    };
    enum class WhenFull { Forget, Refuse };

    StateKey keys[kWays];
    // Per key: the era (high two bits) and the work, bit_width of the states expanded below the
    // key's state once its search is over (0 until then).
    std::uint8_t marks[kWays] = {};
    std::uint8_t lock = 0; // shared tables only: 1 while a thread holds the bucket
    std::uint8_t next = 0; // the way looked at first among equals when one must be forgotten

    static bool isEmpty(const StateKey& key) { return key.words[4] == 0; }
    static std::uint8_t mark(int era, int work) {
        return static_cast<std::uint8_t>((era & (kEras - 1)) << 6 | (work < 63 ? work : 63));
    }
    static int workOf(std::uint8_t mark) { return mark & 63; }

    // Looks for `key` in `home` and `spill` (its next bucket) and stores it when absent; a key
    // found is marked as met in `era`.
    //
    // A bucket's keys fill its ways from the first on, and a key goes to its spill bucket only
    // when its home bucket is full; no key is ever taken out but by putting another in its place,
    // which happens in full buckets only. So the first empty way ends the search: the key is in
    // none of the ways after it, nor in the spill bucket when the empty way is in the home one.
    static Placed place(StateBucket& home, StateBucket& spill, const StateKey& key,
                        std::uint8_t keyMark, WhenFull whenFull) {
        StateBucket* const pair[2] = {&home, &spill};
        for (StateBucket* bucket : pair) {
            for (int w = 0; w < kWays; ++w) {
                StateKey& slot = bucket->keys[w];
                if (isEmpty(slot)) {
                    slot = key;
                    bucket->marks[w] = keyMark;
                    return Placed::Stored;
                }
                if (slot != key) continue;
                bucket->marks[w] =
                    static_cast<std::uint8_t>((keyMark & 0xC0) | (bucket->marks[w] & 63));
                return Placed::AlreadyPresent;
            }
        }
        if (whenFull == WhenFull::Refuse) return Placed::NoRoom;
        // The key least worth keeping goes: a search below it of 2^k states is worth as much as
        // one of 2^(k + 1) met an era earlier (small searches are cheap to repeat, and the
        // longer ago a state was met, the less likely it is met again; of the weights 0, 1, 2, 4
        // and 8 per era, 1 repeated the fewest states on lost deals whose spaces were 1.5 to 4
        // times the table). Among equals, the one after the last forgotten.
        const int era = keyMark >> 6;
        auto worth = [era](std::uint8_t m) { return workOf(m) - ((era - (m >> 6)) & (kEras - 1)); };
        StateBucket* victimBucket = &home;
        int victimWay = -1;
        for (StateBucket* bucket : pair) {
            for (int k = 0; k < kWays; ++k) {
                const int w = (bucket->next + k) % kWays;
                if (victimWay < 0 ||
                    worth(bucket->marks[w]) < worth(victimBucket->marks[victimWay])) {
                    victimBucket = bucket;
                    victimWay = w;
                }
            }
        }
        victimBucket->keys[victimWay] = key;
        victimBucket->marks[victimWay] = keyMark;
        victimBucket->next = static_cast<std::uint8_t>((victimWay + 1) % kWays);
        return Placed::Replaced;
    }

    // Whether `key` is held in `home` or `spill`; a key found is marked as met in the era of
    // `keyMark`, as place() marks it.
    static bool find(StateBucket& home, StateBucket& spill, const StateKey& key, std::uint8_t keyMark) {
        StateBucket* const pair[2] = {&home, &spill};
        for (StateBucket* bucket : pair) {
            for (int w = 0; w < kWays; ++w) {
                const StateKey& slot = bucket->keys[w];
                if (isEmpty(slot)) return false; // as in place()
                if (slot != key) continue;
                bucket->marks[w] = static_cast<std::uint8_t>((keyMark & 0xC0) | (bucket->marks[w] & 63));
                return true;
            }
        }
        return false;
    }

    // Raises the work of `key` where it is still held, and marks it as met in `era`.
    static void noteWork(StateBucket& home, StateBucket& spill, const StateKey& key, int era,
                         int work) {
        StateBucket* const pair[2] = {&home, &spill};
        for (StateBucket* bucket : pair) {
            for (int w = 0; w < kWays; ++w) {
                if (isEmpty(bucket->keys[w])) return; // as in place()
                if (bucket->keys[w] != key) continue;
                const int old = workOf(bucket->marks[w]);
                bucket->marks[w] = mark(era, old > work ? old : work);
                return;
            }
        }
    }
};

static_assert(sizeof(StateBucket) == 128);

} // namespace solver
