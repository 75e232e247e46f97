// Open-addressing set of solver state keys with linear probing.
#include "solver/StateTable.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace solver {
namespace {

constexpr std::size_t kInitialSlots = 1u << 10;

} // namespace

StateKey* StateTable::allocateSlots(std::size_t slotCount) {
    const std::size_t bytes = slotCount * sizeof(StateKey);
#ifdef __linux__
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    madvise(memory, bytes, MADV_HUGEPAGE);
    return static_cast<StateKey*>(memory);
#else
    return static_cast<StateKey*>(std::calloc(slotCount, sizeof(StateKey)));
#endif
}

void StateTable::freeSlots(StateKey* slots, std::size_t slotCount) {
    if (slots == nullptr) return;
#ifdef __linux__
    munmap(slots, slotCount * sizeof(StateKey));
#else
    (void)slotCount;
    std::free(slots);
#endif
}

StateTable::StateTable(std::size_t budget) : memoryBudget(budget) {
    std::size_t initial = kInitialSlots;
    while (initial > 64 && initial * sizeof(StateKey) > memoryBudget) initial /= 2;
    slots = allocateSlots(initial);
    if (slots == nullptr) throw std::bad_alloc();
    slotCount = initial;
    growAt = initial / 4 * 3;
    peakBytes = initial * sizeof(StateKey);
}

StateTable::~StateTable() { freeSlots(slots, slotCount); }

bool StateTable::grow() {
    // Doubles while the new slots take at most an eighth of the budget, then takes at once
    // whatever fits beside the old ones: a last doubling would hold old and new together and
    // leave the final table at about two thirds of the budget instead of seven eighths.
    const std::size_t oldBytes = slotCount * sizeof(StateKey);
    if (oldBytes >= memoryBudget) return false;
    const std::size_t room = (memoryBudget - oldBytes) / sizeof(StateKey);
    const bool doubling = slotCount * 2 * sizeof(StateKey) <= memoryBudget / 8;
    const std::size_t newSlots = doubling ? slotCount * 2 : room;
    if (newSlots < slotCount + slotCount / 4) return false;
    StateKey* next = allocateSlots(newSlots);
    if (next == nullptr) return false;
    for (std::size_t s = 0; s < slotCount; ++s) {
        const StateKey& key = slots[s];
        if (isEmpty(key)) continue;
        std::size_t i = slotOf(key, newSlots);
        while (!isEmpty(next[i])) i = i + 1 == newSlots ? 0 : i + 1;
        next[i] = key;
    }
    peakBytes = std::max(peakBytes, oldBytes + newSlots * sizeof(StateKey));
    freeSlots(slots, slotCount);
    slots = next;
    slotCount = newSlots;
    growAt = newSlots / 4 * 3;
    return true;
}

void StateTable::raiseMemoryBudget(std::size_t bytes) {
    if (bytes <= memoryBudget) return;
    memoryBudget = bytes;
    if (!atLimit) return;
    atLimit = false;
    growAt = std::min(growAt, slotCount / 4 * 3);
}

StateTable::InsertResult StateTable::insert(const StateKey& key) {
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
        growAt = slotCount / 10 * 9;
    }
    if (count >= growAt) return InsertResult::Full;
    slots[i] = key;
    ++count;
    return InsertResult::Inserted;
}

} // namespace solver
