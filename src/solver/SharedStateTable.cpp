// Lock-free inserts: a thread claims an empty slot by writing the key's last word, writes the
// other words, then sets the written bit in the last word; readers wait for that bit.
#include "solver/SharedStateTable.h"

#include <algorithm>
#include <new>
#include <thread>

namespace solver {
namespace {

using Word = std::atomic_ref<std::uint32_t>;
constexpr int kLast = 4;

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
        std::uint32_t last = Word(slot.words[kLast]).load(std::memory_order_acquire);
        if (last == 0) {
            if (count.load(std::memory_order_relaxed) >= limit) return InsertResult::Full;
            std::uint32_t expected = 0;
            if (!Word(slot.words[kLast]).compare_exchange_strong(expected, key.words[kLast], std::memory_order_acquire)) {
                continue; // taken meanwhile: look at it again
            }
            for (int w = 0; w < kLast; ++w) Word(slot.words[w]).store(key.words[w], std::memory_order_relaxed);
            Word(slot.words[kLast]).store(key.words[kLast] | StateKey::kWritten, std::memory_order_release);
            count.fetch_add(1, std::memory_order_relaxed);
            return InsertResult::Inserted;
        }
        while ((last & StateKey::kWritten) == 0) {
            std::this_thread::yield();
            last = Word(slot.words[kLast]).load(std::memory_order_acquire);
        }
        bool same = last == (key.words[kLast] | StateKey::kWritten);
        for (int w = 0; same && w < kLast; ++w) same = Word(slot.words[w]).load(std::memory_order_relaxed) == key.words[w];
        if (same) return InsertResult::AlreadyPresent;
        i = i + 1 == slotCount ? 0 : i + 1;
    }
}

} // namespace solver
