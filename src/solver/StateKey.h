// Exact 160-bit encoding of a solver state, equal for states that differ only by the order of
// columns without face-down cards. Stored as five 32-bit words so that a key takes 20 bytes; the
// state itself uses at most the low 157 bits, the draw mode the next one.
#pragma once

#include <cstdint>
#include <cstring>

namespace solver {

struct StateKey {
    // Bit 31 of the last word marks a slot in use (a key always has it).
    static constexpr std::uint32_t kInUse = std::uint32_t{1} << 31;
    // Set in the keys of draw-1 states, so that one table can hold a draw-3 search and the
    // draw-1 search of the same position.
    static constexpr std::uint32_t kDrawOne = std::uint32_t{1} << 29;

    std::uint32_t words[5] = {0, 0, 0, 0, 0};

    bool operator==(const StateKey&) const = default;

    std::uint64_t hash() const {
        std::uint64_t low = 0;
        std::uint64_t middle = 0;
        std::memcpy(&low, words, sizeof low);
        std::memcpy(&middle, words + 2, sizeof middle);
        std::uint64_t h = low * 0x9E3779B97F4A7C15ull;
        h ^= (middle + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= (words[4] + 0x165667B19E3779F9ull) * 0x85EBCA77C2B2AE63ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return h;
    }
};

static_assert(sizeof(StateKey) == 20);

} // namespace solver
