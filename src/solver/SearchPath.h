// The keys of the states on a depth-first search's path, to be told apart quickly: the search
// never enters a state that is already on its path, whatever its state table has forgotten.
#pragma once

#include "solver/StateKey.h"

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

class SearchPath final {
public:
    // The path grows by one state at its end and shrinks from its end only.
    void push(const StateKey& key) {
        const std::size_t chain = chainOf(key);
        entries.push_back(Entry{key, heads[chain], static_cast<std::uint16_t>(chain)});
        heads[chain] = static_cast<std::int32_t>(entries.size()) - 1;
    }
    void pop() {
        heads[entries.back().chain] = entries.back().below;
        entries.pop_back();
    }
    bool contains(const StateKey& key) const {
        for (std::int32_t i = heads[chainOf(key)]; i >= 0;
             i = entries[static_cast<std::size_t>(i)].below) {
            if (entries[static_cast<std::size_t>(i)].key == key) return true;
        }
        return false;
    }
    const StateKey& top() const { return entries.back().key; }
    std::size_t size() const { return entries.size(); }
    std::size_t capacityBytes() const { return entries.capacity() * sizeof(Entry) + sizeof heads; }

private:
    struct Entry {
        StateKey key;
        std::int32_t below = -1; // the next entry of the same chain, nearer the root
        std::uint16_t chain = 0;
    };
    static constexpr std::size_t kChains = 1024;
    static std::size_t chainOf(const StateKey& key) { return key.hash() % kChains; }

    std::vector<Entry> entries;
    std::array<std::int32_t, kChains> heads = makeHeads();
    static constexpr std::array<std::int32_t, kChains> makeHeads() {
        std::array<std::int32_t, kChains> h{};
        h.fill(-1);
        return h;
    }
};

} // namespace solver
