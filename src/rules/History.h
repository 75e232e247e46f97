// The game in progress as plain data: the table, its score and the moves made, newest last.
// A move applied here can be undone exactly: the table comes back equal to what it was.
#pragma once

#include "rules/Move.h"
#include "rules/Scoring.h"
#include "rules/Table.h"

#include <optional>
#include <vector>

namespace rules {

class History final {
public:
    explicit History(Table deal = {}) : current(std::move(deal)) {}

    const Table& table() const { return current; }
    const Scoring& scoring() const { return score; }
    Scoring& scoring() { return score; }
    // The moves that undo can take back, oldest first, each with its facts.
    const std::vector<Move>& moves() const { return made; }

    // Applies a legal move, scores it and keeps it; drawCount is the draw mode of the moment (a
    // recycle's charge depends on it). Returns the move with its facts filled in; none, with
    // nothing changed, when the move is not legal on the table.
    std::optional<Move> apply(Move move, int drawCount);
    // The same for a move that undo cannot take back (a step of the automatic finish).
    std::optional<Move> applyUnrecorded(Move move, int drawCount);
    // Takes back the newest kept move: the table as it was before it, its points and charges
    // returned; threeCardMode is the draw mode of the moment. Returns the move undone; none
    // when no move is kept.
    std::optional<Move> undo(bool threeCardMode);
    // The draw mode was changed: recycles made so far give nothing back when undone.
    void voidRecycleRefunds();

    // The table change alone, no points: apply fills in the facts (the card turned up, the
    // count of a recycle); the move must be legal. reverse is its exact inverse.
    static void applyTo(Table& table, Move& move);
    static void reverseOn(Table& table, const Move& move);

private:
    Table current;
    Scoring score;
    std::vector<Move> made;
};

} // namespace rules
