// Lock-free inserts: a thread claims an empty slot by writing the key's last word without the
// ready bit, writes the other words, then sets the ready bit; readers wait for that bit.
#include "solver/SharedStateTable.h"

#include <algorithm>
#include <new>
#include <thread>

namespace solver {
namespace {

using Word = std::atomic_ref<std::uint64_t>;

} // namespace

SharedStateTable::SharedStateTable(std::size_t memoryBytes)
    : slotCount(std::max<std::size_t>(memoryBytes / sizeof(StateKey), 64)) {
    slots = StateTable::allocateSlots(slotCount);
    if (slots == nullptr) throw std::bad_alloc();
    limit = slotCount / 10 * 9;
}

SharedStateTable::~SharedStateTable() { StateTable::freeSlots(slots, slotCount); }

SharedStateTable::InsertResult SharedStateTable::insert(const StateKey& key) {
    std::size_t i = StateTable::slotOf(key, slotCount);
    for (;;) {
        StateKey& slot = slots[i];
        std::uint64_t last = Word(slot.words[2]).load(std::memory_order_acquire);
        if (last == 0) {
            if (count.load(std::memory_order_relaxed) >= limit) return InsertResult::Full;
            std::uint64_t expected = 0;
            if (!Word(slot.words[2]).compare_exchange_strong(expected, key.words[2], std::memory_order_acquire)) {
                continue; // taken meanwhile: look at it again
            }
            Word(slot.words[0]).store(key.words[0], std::memory_order_relaxed);
            Word(slot.words[1]).store(key.words[1], std::memory_order_relaxed);
            Word(slot.words[2]).store(key.words[2] | kReady, std::memory_order_release);
            count.fetch_add(1, std::memory_order_relaxed);
            return InsertResult::Inserted;
        }
        while ((last & kReady) == 0) {
            std::this_thread::yield();
            last = Word(slot.words[2]).load(std::memory_order_acquire);
        }
        if (last == (key.words[2] | kReady) && Word(slot.words[0]).load(std::memory_order_relaxed) == key.words[0] &&
            Word(slot.words[1]).load(std::memory_order_relaxed) == key.words[1]) {
            return InsertResult::AlreadyPresent;
        }
        i = i + 1 == slotCount ? 0 : i + 1;
    }
}

} // namespace solver
