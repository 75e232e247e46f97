// The placement rules of the piles as pure checks on plain card values (the rules' own, on the
// pile's top card as its sprite shows it), and the geometry of drops and taps.
#pragma once

#include "cards/CardEnums.h"
#include "platform/engine/Geometry.h"

#include <optional>

class Card;

// What the rules need to know of a card.
struct RuleCard {
    CardValues value = ACE;
    CardTypes type = SPADES;
    CardColors color = BLACK;
    bool faceUp = true;

    static RuleCard of(const Card& card);
};

class PileRules final {
public:
    // A run starting with first may go on a column whose top card is top (none: an empty column,
    // which takes only a king): top face up, of the other colour, one higher.
    static bool acceptsOnColumn(const std::optional<RuleCard>& top, const RuleCard& first);
    // A card may go on a foundation whose top card is top (none: an empty foundation, which takes
    // only an ace): the same suit, one higher.
    static bool acceptsOnFoundation(const std::optional<RuleCard>& top, const RuleCard& card);
    // A dropped node overlaps a target when rectangles of 0.8 times their content sizes, both
    // starting at the node positions, intersect (touching edges count).
    static bool overlapsForDrop(engine::Vec2 dropped, engine::Size droppedSize, engine::Vec2 target,
                                engine::Size targetSize);
    // The tap rule: a touch released less than 10 points from where it began.
    static bool isTap(engine::Vec2 start, engine::Vec2 end);
};
