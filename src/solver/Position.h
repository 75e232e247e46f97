// A Klondike position described pile by pile: the solver's input for a deal or a hand-made case.
#pragma once

#include "solver/Deal.h"
#include "solver/SolverCards.h"

#include <array>
#include <string>
#include <vector>

namespace solver {

class Position final {
public:
    struct ColumnPile {
        std::vector<CardId> cards; // bottom card first
        int faceDown = 0;          // cards[0 .. faceDown) are face down
    };
    struct FoundationPile {
        int suit = -1; // -1 while empty
        int count = 0; // cards on it: ace .. rank `count` of `suit`
    };

    std::array<ColumnPile, kColumnCount> columns;
    std::array<FoundationPile, 4> foundations;
    std::vector<CardId> stock; // drawing order: stock[0] is turned next
    std::vector<CardId> waste; // bottom first: the last card is the playable top card

    // The position right after the deal: every column shows only its top card.
    static Position fromDeal(const Deal& deal);

    // True when every card is present exactly once, foundations hold distinct suits, every
    // non-empty column shows a face-up top card and the talon holds at most 24 cards.
    bool isValid(std::string* error) const;
};

} // namespace solver
