// One move of a game as plain data: what kind, from where to where, how many cards, and the
// facts that applying it produced, which its undo needs.
#pragma once

#include <string>

namespace rules {

enum class MoveKind {
    Draw,                   // stock to waste, count cards (the draw count, or what is left)
    Recycle,                // the whole waste back into the empty stock, count cards
    WasteToColumn,          // the top waste card onto column to
    WasteToFoundation,      // the top waste card onto foundation to
    ColumnToColumn,         // the top count cards of column from onto column to
    ColumnToFoundation,     // the top card of column from onto foundation to
    FoundationToColumn,     // the top card of foundation from onto column to
    FoundationToFoundation, // an ace from foundation from onto the empty foundation to
};

struct Move {
    MoveKind kind = MoveKind::Draw;
    int from = 0; // column or foundation index; 0 for the stock and the waste
    int to = 0;
    int count = 1;

    // Facts filled in when the move is applied.
    bool turnedUp = false; // a face-down card left on top of column from was turned up
    int charge = 0;        // points the move cost (a recycle, a card taken off a foundation)
    int refund = 0;        // points its undo gives back; a change of draw mode voids a recycle's

    static Move draw(int count) { return {MoveKind::Draw, 0, 0, count}; }
    static Move recycle() { return {MoveKind::Recycle, 0, 0, 0}; }
    static Move of(MoveKind kind, int from, int to, int count = 1) {
        return {kind, from, to, count};
    }

    // The same move, facts aside.
    bool sameAs(const Move& other) const {
        return kind == other.kind && from == other.from && to == other.to && count == other.count;
    }
    bool operator==(const Move&) const = default;
};

const char* toString(MoveKind kind);
// "ColumnToColumn 2->5 x3", for messages and test names.
std::string toString(const Move& move);

} // namespace rules
