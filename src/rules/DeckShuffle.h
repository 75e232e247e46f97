// The deck shuffle: a Mersenne Twister seeded once per shuffle and Fisher-Yates from the front,
// written out so that a seed gives the same order with every compiler and standard library.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace rules {

class DeckShuffle final {
public:
    // For i = 1 .. n-1: swap items[i] with items[j], j uniform in 0 .. i.
    template <class T> static void shuffle(std::vector<T>& items, uint32_t seed) {
        std::mt19937 generator(seed);
        for (size_t i = 1; i < items.size(); ++i) {
            uint32_t j = drawBelow(generator, uint32_t(i + 1));
            std::swap(items[i], items[j]);
        }
    }

    // Uniform in 0 .. range-1 by rejection: with scaling = (2^32 - 1) / range and
    // limit = range * scaling, outputs x >= limit are drawn again and x / scaling is taken.
    template <class Generator> static uint32_t drawBelow(Generator& generator, uint32_t range) {
        const uint32_t scaling = 0xffffffffu / range;
        const uint32_t limit = range * scaling;
        uint32_t x = 0;
        do {
            x = uint32_t(generator());
        } while (x >= limit);
        return x / scaling;
    }
};

} // namespace rules
