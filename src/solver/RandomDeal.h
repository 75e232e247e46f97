// Reproducible random deals for generating and benchmarking: a seeded SplitMix64 stream and an
// unbiased Fisher-Yates shuffle, identical on every platform.
#pragma once

#include "solver/Deal.h"

#include <cstdint>

namespace solver {

class RandomDeal final {
public:
    // Deal number `index` of the series named by `seed`.
    static Deal make(std::uint64_t seed, std::uint64_t index);
};

} // namespace solver
