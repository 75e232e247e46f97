// The drop overlap and the tap rule as plain functions.
#include "piles/PileRules.h"

#include <gtest/gtest.h>

// Two plain rules are pinned at their limits: a drop overlaps while the centres are at most 80
// (0.8 x 100) apart across and 112 (0.8 x 140) apart down, and a tap ends strictly under ten
// points from its start.
TEST(PileRules, DropOverlapUsesEightTenthsOfTheSizesFromTheCentres) {
    const engine::Size size(100, 140);
    const engine::Vec2 target(200, 500);
    struct Case {
        engine::Vec2 offset;
        bool overlaps;
    } cases[] = {
        {{79, 0}, true},    {{81, 0}, false},  {{-79, 0}, true},
        {{-81, 0}, false},  {{80, 0}, true}, // touching edges count
        {{0, 111}, true},   {{0, 113}, false}, {{0, -111}, true},
        {{0, -113}, false}, {{79, 111}, true}, {{79, 113}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PileRules::overlapsForDrop(target + c.offset, size, target, size), c.overlaps)
            << c.offset.x << ", " << c.offset.y;
}

TEST(PileRules, ATapIsAReleaseLessThanTenPointsFromTheStart) {
    EXPECT_TRUE(PileRules::isTap({50, 50}, {50, 50}));
    EXPECT_TRUE(PileRules::isTap({50, 50}, {59.9f, 50}));
    EXPECT_FALSE(PileRules::isTap({50, 50}, {60, 50}));
    EXPECT_FALSE(PileRules::isTap({50, 50}, {56, 58})); // 10 exactly, diagonally
    // The offset (5.9, 8) is about 9.94 long, just inside the limit.
    EXPECT_TRUE(PileRules::isTap({50, 50}, {55.9f, 58}));
}
