// The move record as a move of the rules.
#include "piles/UserAction.h"

// Translates the record's source and destination types into one move of the rules, reading only
// the fields that pair needs. A pair with no matching move yields no value, so callers must check
// the result before using it.
std::optional<rules::Move> UserAction::toMove() const {
    using rules::MoveKind;
    int count = int(cards.size());
    switch (moveType) {
    case DECK:
        if (destinationType == DECK)
            return count == 0 ? rules::Move::recycle() : rules::Move::draw(count);
        if (destinationType == COLUMN)
            return rules::Move::of(MoveKind::WasteToColumn, 0, destinationIndex);
        if (destinationType == SOLUTION)
            return rules::Move::of(MoveKind::WasteToFoundation, 0, destinationIndex);
        return std::nullopt;
    case COLUMN:
        if (destinationType == COLUMN)
            return rules::Move::of(MoveKind::ColumnToColumn, sourceIndex, destinationIndex, count);
        if (destinationType == SOLUTION)
            return rules::Move::of(MoveKind::ColumnToFoundation, sourceIndex, destinationIndex);
        return std::nullopt;
    case SOLUTION:
        if (destinationType == COLUMN)
            return rules::Move::of(MoveKind::FoundationToColumn, sourceIndex, destinationIndex);
        if (destinationType == SOLUTION)
            return rules::Move::of(MoveKind::FoundationToFoundation, sourceIndex, destinationIndex);
        return std::nullopt;
    }
    return std::nullopt;
}
