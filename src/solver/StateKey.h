// Exact 192-bit encoding of a solver state, equal for states that differ only by the order of
// columns without face-down cards.
#pragma once

#include <cstdint>

namespace solver {

struct StateKey {
    std::uint64_t words[3] = {0, 0, 0};

    bool operator==(const StateKey&) const = default;

    std::uint64_t hash() const {
        std::uint64_t h = words[0] * 0x9E3779B97F4A7C15ull;
        h ^= (words[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (words[2] + 0x165667B19E3779F9ull) * 0x85EBCA77C2B2AE63ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return h;
    }
};

} // namespace solver
