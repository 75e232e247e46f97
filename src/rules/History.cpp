// Applying and undoing moves on the table.
#include "rules/History.h"

#include "rules/Rules.h"

namespace rules {
namespace {
// Moves the top count cards of from onto to, keeping their order.
void moveTop(std::vector<Card>& from, std::vector<Card>& to, int count) {
    // There must be at least count cards in from, and the two vectors must be different ones,
    // since growing to could otherwise invalidate first.
    auto first = from.end() - count;
    to.insert(to.end(), first, from.end());
    from.erase(first, from.end());
}

// After cards left column: a face-down card left on top is turned up.
bool turnUpTop(Column& column) {
    // faceDown counts from the bottom of the column. With 4 cards left and faceDown 4 the top is
    // hidden and the count drops to 3; with faceDown 3 the top already shows.
    if (column.cards.empty() || column.faceDown < int(column.cards.size())) return false;
    --column.faceDown;
    return true;
}

std::vector<Card>& foundation(Table& table, int index) {
    return table.foundations[size_t(index)];
}

Column& column(Table& table, int index) {
    return table.columns[size_t(index)];
}
} // namespace

std::optional<Move> History::apply(Move move, int drawCount) {
    std::optional<Move> applied = applyUnrecorded(move, drawCount);
    // The filled-in move is recorded, not the caller's, because undo() needs the turnedUp and
    // count that applyTo() set.
    if (applied) made.push_back(*applied);
    return applied;
}

std::optional<Move> History::applyUnrecorded(Move move, int drawCount) {
    // The check must come first: applyTo() takes cards from the piles without testing that they
    // are there.
    if (!Rules::isLegal(current, move)) return std::nullopt;
    // Cleared because a caller may pass a move that was applied before, and applyTo() sets
    // turnedUp only for moves that leave a column.
    move.turnedUp = false;
    move.charge = move.refund = 0;
    // Runs before scoring, so that scoreMove() sees the final count and turnedUp.
    applyTo(current, move);
    score.scoreMove(move, drawCount);
    return move;
}

std::optional<Move> History::undo(bool threeCardMode) {
    if (made.empty()) return std::nullopt;
    // Copied before pop_back() destroys the recorded one.
    Move move = made.back();
    made.pop_back();
    score.unscoreMove(move, threeCardMode);
    reverseOn(current, move);
    return move;
}

void History::voidRecycleRefunds() {
    for (Move& move : made)
        if (move.kind == MoveKind::Recycle) move.refund = 0;
}

void History::applyTo(Table& table, Move& move) {
    switch (move.kind) {
    case MoveKind::Draw:
        // Cards go over one at a time, so their order turns round: a stock ending in A, B, C puts
        // C, B, A on the waste, with A on top.
        for (int i = 0; i < move.count; ++i) {
            table.waste.push_back(table.stock.back());
            table.stock.pop_back();
        }
        return;
    case MoveKind::Recycle:
        // Replaces whatever count the caller gave with the number of cards turned over.
        move.count = int(table.waste.size());
        // The waste's bottom card, drawn first, ends at the back of the stock and is drawn first
        // again. The assignment discards any cards still in the stock, so it has to be empty.
        table.stock.assign(table.waste.rbegin(), table.waste.rend());
        table.waste.clear();
        return;
    case MoveKind::WasteToColumn:
        moveTop(table.waste, column(table, move.to).cards, 1);
        return;
    case MoveKind::WasteToFoundation:
        moveTop(table.waste, foundation(table, move.to), 1);
        return;
    case MoveKind::ColumnToColumn:
        moveTop(column(table, move.from).cards, column(table, move.to).cards, move.count);
        // Must follow moveTop(), since it judges the card that is left on top.
        move.turnedUp = turnUpTop(column(table, move.from));
        return;
    case MoveKind::ColumnToFoundation:
        moveTop(column(table, move.from).cards, foundation(table, move.to), 1);
        move.turnedUp = turnUpTop(column(table, move.from));
        return;
    case MoveKind::FoundationToColumn:
        moveTop(foundation(table, move.from), column(table, move.to).cards, 1);
        return;
    case MoveKind::FoundationToFoundation:
        moveTop(foundation(table, move.from), foundation(table, move.to), 1);
        return;
    }
}

void History::reverseOn(Table& table, const Move& move) {
    auto turnDown = [&](int index) {
        // Undoes turnUpTop() by the count alone: a column that went from 4 hidden cards to 3 has 4
        // again.
        if (move.turnedUp) ++column(table, index).faceDown;
    };
    // The move keeps its direction, so each case takes cards from move.to and gives them back to
    // move.from. This is right only for the latest move still applied, which undo() ensures by
    // working from the end of made.
    switch (move.kind) {
    case MoveKind::Draw:
        for (int i = 0; i < move.count; ++i) {
            table.stock.push_back(table.waste.back());
            table.waste.pop_back();
        }
        return;
    case MoveKind::Recycle:
        // With later moves undone, the stock holds just the recycled cards, so reversing them
        // restores the old waste.
        table.waste.assign(table.stock.rbegin(), table.stock.rend());
        table.stock.clear();
        return;
    case MoveKind::WasteToColumn:
        moveTop(column(table, move.to).cards, table.waste, 1);
        return;
    case MoveKind::WasteToFoundation:
        moveTop(foundation(table, move.to), table.waste, 1);
        return;
    case MoveKind::ColumnToColumn:
        turnDown(move.from);
        moveTop(column(table, move.to).cards, column(table, move.from).cards, move.count);
        return;
    case MoveKind::ColumnToFoundation:
        turnDown(move.from);
        moveTop(foundation(table, move.to), column(table, move.from).cards, 1);
        return;
    case MoveKind::FoundationToColumn:
        moveTop(column(table, move.to).cards, foundation(table, move.from), 1);
        return;
    case MoveKind::FoundationToFoundation:
        moveTop(foundation(table, move.to), foundation(table, move.from), 1);
        return;
    }
}

} // namespace rules
