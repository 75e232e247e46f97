// The game's table as the solver's position, so the solver can be asked about a game in progress.
#pragma once

#include "rules/Table.h"
#include "solver/Position.h"

namespace solver {

class TablePosition final {
public:
    // The same card in the solver's numbering (both count suit by suit, S H C D, ace to king).
    static CardId cardOf(const rules::Card& card);
    // Every pile as the table holds it: the columns with their face-down counts, each foundation
    // by its suit and height, the waste oldest first, and the stock in turning order (the table
    // keeps the next card last, the position first). A table that breaks the rules (a card
    // twice or missing, a foundation out of order) gives a position that isValid() rejects.
    static Position from(const rules::Table& table);
};

} // namespace solver
