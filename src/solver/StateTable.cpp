// Open-addressing set of solver state keys with linear probing.
#include "solver/StateTable.h"

#include <algorithm>
#include <new>

namespace solver {
namespace {

constexpr std::size_t kInitialSlots = 1u << 14;

} // namespace

StateTable::StateTable(std::size_t budget) : memoryBudget(budget) {
    std::size_t initial = kInitialSlots;
    while (initial > 64 && initial * sizeof(StateKey) > memoryBudget) initial /= 2;
    slots.assign(initial, StateKey{{0, 0, 0}});
    growAt = initial / 4 * 3;
    peakBytes = initial * sizeof(StateKey);
}

std::size_t StateTable::slotOf(const StateKey& key, std::size_t slotCount) {
    // Maps the hash onto 0 .. slotCount - 1 without a division; any table size works.
    return static_cast<std::size_t>((static_cast<unsigned __int128>(key.hash()) * slotCount) >> 64);
}

bool StateTable::grow() {
    // Doubles while the old and new slots fit the budget together; the last step takes
    // whatever still fits, if that is worth a rehash.
    const std::size_t oldBytes = slots.size() * sizeof(StateKey);
    if (oldBytes >= memoryBudget) return false;
    const std::size_t room = (memoryBudget - oldBytes) / sizeof(StateKey);
    const std::size_t newSlots = std::min(slots.size() * 2, room);
    if (newSlots < slots.size() + slots.size() / 4) return false;
    std::vector<StateKey> next;
    try {
        next.assign(newSlots, StateKey{{0, 0, 0}});
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const StateKey& key : slots) {
        if (isEmpty(key)) continue;
        std::size_t i = slotOf(key, newSlots);
        while (!isEmpty(next[i])) i = i + 1 == newSlots ? 0 : i + 1;
        next[i] = key;
    }
    peakBytes = std::max(peakBytes, oldBytes + newSlots * sizeof(StateKey));
    slots.swap(next);
    growAt = newSlots / 4 * 3;
    return true;
}

StateTable::InsertResult StateTable::insert(const StateKey& key) {
    const std::size_t slotCount = slots.size();
    std::size_t i = slotOf(key, slotCount);
    while (!isEmpty(slots[i])) {
        if (slots[i] == key) return InsertResult::AlreadyPresent;
        i = i + 1 == slotCount ? 0 : i + 1;
    }
    if (count >= growAt && !atLimit) {
        if (grow()) {
            return insert(key);
        }
        // No room to grow: fill the current table up to nine tenths, then report it full.
        atLimit = true;
        growAt = slots.size() / 10 * 9;
    }
    if (count >= growAt) return InsertResult::Full;
    slots[i] = key;
    ++count;
    return InsertResult::Inserted;
}

} // namespace solver
