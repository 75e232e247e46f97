// The shuffle is pinned: the generator's standard sequence, the rejection rule at its boundary,
// and a golden deck order computed with an independent implementation of the same algorithm.
#include "rules/DeckShuffle.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {
// Replays a fixed list of generator outputs.
struct ScriptedGenerator {
    std::vector<uint32_t> outputs;
    size_t next = 0;
    uint32_t operator()() { return outputs.at(next++); }
};
} // namespace

TEST(DeckShuffle, TheGeneratorIsTheStandardMersenneTwister) {
    std::mt19937 generator; // default seed 5489
    generator.discard(9999);
    EXPECT_EQ(generator(), 4123659995u);
}

TEST(DeckShuffle, OutputsAtOrAboveTheLimitAreDrawnAgain) {
    // range 3: scaling = 1431655765, limit = 4294967295.
    ScriptedGenerator rejected{{4294967295u, 4294967294u}};
    EXPECT_EQ(rules::DeckShuffle::drawBelow(rejected, 3), 2u);
    EXPECT_EQ(rejected.next, 2u);
    // range 52: scaling = 82595524, limit = 4294967248; 4294967247 is the last accepted output.
    ScriptedGenerator boundary{{4294967248u, 4294967247u, 0u}};
    EXPECT_EQ(rules::DeckShuffle::drawBelow(boundary, 52), 51u);
    EXPECT_EQ(boundary.next, 2u);
    ScriptedGenerator scaled{{82595523u, 82595524u}};
    EXPECT_EQ(rules::DeckShuffle::drawBelow(scaled, 52), 0u);
    EXPECT_EQ(rules::DeckShuffle::drawBelow(scaled, 52), 1u);
}

TEST(DeckShuffle, ASeedPinsTheOrder) {
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    rules::DeckShuffle::shuffle(deck, 1234);
    const std::vector<int> expected = {36, 32, 20, 45, 6,  48, 8,  21, 26, 10, 40, 38, 24,
                                       16, 5,  41, 11, 47, 13, 27, 50, 9,  1,  28, 23, 19,
                                       7,  43, 15, 37, 18, 42, 12, 51, 2,  39, 35, 0,  29,
                                       22, 44, 34, 25, 17, 4,  30, 49, 33, 3,  46, 14, 31};
    EXPECT_EQ(deck, expected);

    std::vector<int> again(52);
    std::iota(again.begin(), again.end(), 0);
    rules::DeckShuffle::shuffle(again, 1234);
    EXPECT_EQ(again, deck);
    std::iota(again.begin(), again.end(), 0);
    rules::DeckShuffle::shuffle(again, 1235);
    EXPECT_NE(again, deck);
}
