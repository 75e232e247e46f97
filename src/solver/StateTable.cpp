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
    mask = initial - 1;
    growAt = initial / 4 * 3;
    peakBytes = initial * sizeof(StateKey);
}

bool StateTable::grow() {
    const std::size_t oldBytes = slots.size() * sizeof(StateKey);
    const std::size_t newSlots = slots.size() * 2;
    if (oldBytes + newSlots * sizeof(StateKey) > memoryBudget) return false;
    std::vector<StateKey> next;
    try {
        next.assign(newSlots, StateKey{{0, 0, 0}});
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::size_t newMask = newSlots - 1;
    for (const StateKey& key : slots) {
        if (isEmpty(key)) continue;
        std::size_t i = key.hash() & newMask;
        while (!isEmpty(next[i])) i = (i + 1) & newMask;
        next[i] = key;
    }
    peakBytes = std::max(peakBytes, oldBytes + newSlots * sizeof(StateKey));
    slots.swap(next);
    mask = newMask;
    growAt = newSlots / 4 * 3;
    return true;
}

StateTable::InsertResult StateTable::insert(const StateKey& key) {
    std::size_t i = key.hash() & mask;
    while (!isEmpty(slots[i])) {
        if (slots[i] == key) return InsertResult::AlreadyPresent;
        i = (i + 1) & mask;
    }
    if (count >= growAt && !atLimit) {
        if (grow()) {
            return insert(key);
        }
        // No room to double: fill the current table up to nine tenths, then report it full.
        atLimit = true;
        growAt = slots.size() / 10 * 9;
    }
    if (count >= growAt) return InsertResult::Full;
    slots[i] = key;
    ++count;
    return InsertResult::Inserted;
}

} // namespace solver
