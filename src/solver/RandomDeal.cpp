// Seeded deck shuffle for the deal generator and the benchmark.
#include "solver/RandomDeal.h"

#include <array>

namespace solver {
namespace {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0 .. bound - 1, by rejection of the incomplete top range.
    std::uint64_t below(std::uint64_t bound) {
        // The limit is a multiple of bound, so each remainder comes from equally many values of x.
        // For bound 52, 2^64 - 1 leaves 15, the limit is 2^64 - 16, and the top 16 values are
        // drawn again. A bound of 0 would divide by zero; the shuffle passes 2 or more.
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
        std::uint64_t x = next();
        while (x >= limit) x = next();
        return x % bound;
    }

private:
    std::uint64_t state;
};

} // namespace

Deal RandomDeal::make(std::uint64_t seed, std::uint64_t index) {
    SplitMix64 mixer(seed);
    // Multiplying by an odd constant is one-to-one modulo 2^64, so different indexes under one
    // seed start the generator in different states.
    SplitMix64 rng(mixer.next() ^ (index * 0xD1B54A32D192ED03ull));
    std::array<CardId, kCardCount> deck{};
    for (int c = 0; c < kCardCount; ++c) deck[c] = static_cast<CardId>(c);
    // j may equal i, which leaves the card in place; without that choice some orders could never
    // come up.
    for (int i = kCardCount - 1; i > 0; --i) {
        const auto j = static_cast<int>(rng.below(static_cast<std::uint64_t>(i) + 1));
        std::swap(deck[i], deck[j]);
    }
    return Deal::fromDeckList(deck);
}

} // namespace solver
