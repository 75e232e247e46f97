// The placement rules, the drop overlap and the tap rule as plain functions.
#include "piles/PileRules.h"

#include <gtest/gtest.h>

namespace {
RuleCard card(CardValues value, CardTypes type, bool faceUp = true) {
    return {value, type, (type == HEARTS || type == DIAMONDS) ? RED : BLACK, faceUp};
}

struct ColumnCase {
    const char* name;
    std::optional<RuleCard> top;
    RuleCard first;
    bool accepted;
};
} // namespace

TEST(PileRules, ColumnTakesOneLowerOfTheOtherColourOrAKingWhenEmpty) {
    const ColumnCase cases[] = {
        {"red 7 on black 8", card(EIGHT, SPADES), card(SEVEN, HEARTS), true},
        {"black 7 on red 8", card(EIGHT, DIAMONDS), card(SEVEN, CLUBS), true},
        {"same colour", card(EIGHT, SPADES), card(SEVEN, CLUBS), false},
        {"two lower", card(NINE, SPADES), card(SEVEN, HEARTS), false},
        {"one higher", card(SIX, SPADES), card(SEVEN, HEARTS), false},
        {"face-down top", card(EIGHT, SPADES, false), card(SEVEN, HEARTS), false},
        {"king on empty", std::nullopt, card(KING, HEARTS), true},
        {"queen on empty", std::nullopt, card(QUEEN, SPADES), false},
        {"ace on a two", card(TWO, CLUBS), card(ACE, DIAMONDS), true},
        {"king on an ace", card(ACE, CLUBS), card(KING, DIAMONDS), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PileRules::acceptsOnColumn(c.top, c.first), c.accepted) << c.name;
}

TEST(PileRules, FoundationTakesTheNextOfItsSuitOrAnAceWhenEmpty) {
    for (CardTypes suit : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        EXPECT_TRUE(PileRules::acceptsOnFoundation(std::nullopt, card(ACE, suit)));
        for (int v = TWO; v <= KING; ++v)
            EXPECT_FALSE(PileRules::acceptsOnFoundation(std::nullopt, card(CardValues(v), suit)));
    }
    std::optional<RuleCard> fiveOfHearts = card(FIVE, HEARTS);
    for (CardTypes suit : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        for (int v = ACE; v <= KING; ++v) {
            bool expected = suit == HEARTS && v == SIX;
            EXPECT_EQ(PileRules::acceptsOnFoundation(fiveOfHearts, card(CardValues(v), suit)),
                      expected)
                << v << " of suit " << suit;
        }
    }
}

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
    EXPECT_TRUE(PileRules::isTap({50, 50}, {55.9f, 58}));
}
