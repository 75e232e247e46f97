// The rules of play.
#include "rules/Rules.h"

namespace rules {
namespace {
// The from and to of a move are plain ints, so they are checked here before being cast to size_t;
// a negative index cast without the check would turn into a huge one.
bool validColumn(int index) {
    return index >= 0 && index < Table::kColumns;
}

// The same guard for foundations, whose indexes run 0..3.
bool validFoundation(int index) {
    return index >= 0 && index < Table::kFoundations;
}

// The card a move takes first (the deepest of a run), when the source has it face up.
std::optional<Card> movedCard(const Table& table, const Move& move) {
    // Checks only the source side of a move: that the pile exists, has the cards and shows them
    // face up. Whether the target takes the card is decided afterwards by the two accepts methods.
    switch (move.kind) {
    case MoveKind::WasteToColumn:
    case MoveKind::WasteToFoundation:
        if (table.waste.empty() || move.count != 1) return std::nullopt;
        return table.waste.back();
    case MoveKind::ColumnToColumn:
    case MoveKind::ColumnToFoundation: {
        if (!validColumn(move.from)) return std::nullopt;
        const Column& column = table.columns[size_t(move.from)];
        // The count must stay within the face-up run: in a column of 5 cards with 3 face down,
        // only 1 and 2 pass. An empty column fails as well, because its faceUp() is 0, which keeps
        // the index below in range.
        if (move.count < 1 || move.count > column.faceUp()) return std::nullopt;
        if (move.kind == MoveKind::ColumnToFoundation && move.count != 1) return std::nullopt;
        // Counts back from the top: with 5 cards and a count of 2 this is index 3, the deeper of
        // the two cards that move.
        return column.cards[column.cards.size() - size_t(move.count)];
    }
    case MoveKind::FoundationToColumn:
    case MoveKind::FoundationToFoundation: {
        if (!validFoundation(move.from)) return std::nullopt;
        const auto& foundation = table.foundations[size_t(move.from)];
        if (foundation.empty() || move.count != 1) return std::nullopt;
        return foundation.back();
    }
    // These two move no single chosen card; isLegal judges them from the stock and waste without
    // calling this function.
    case MoveKind::Draw:
    case MoveKind::Recycle:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// Only the deepest card of a run is compared. The order within the run is not checked, so it
// relies on the face-up cards of a column already being in sequence, which moves accepted here
// preserve.
bool Rules::acceptsOnColumn(const Column& column, Card first) {
    if (column.cards.empty()) return first.value == KING;
    // A column that still has cards but shows none takes nothing, not even a king.
    if (column.faceUp() < 1) return false;
    const Card& top = column.cards.back();
    // A black seven takes a red six, since 7 == 6 + 1, but neither a black six nor a red eight.
    return top.color() != first.color() && int(top.value) == int(first.value) + 1;
}

// An empty foundation takes the ace of whichever suit comes first, so no index is tied to a suit;
// from then on the top card fixes it.
bool Rules::acceptsOnFoundation(const std::vector<Card>& foundation, Card card) {
    if (foundation.empty()) return card.value == ACE;
    return foundation.back().suit == card.suit &&
           int(card.value) == int(foundation.back().value) + 1;
}

bool Rules::isLegal(const Table& table, const Move& move) {
    switch (move.kind) {
    case MoveKind::Draw:
        // Two ways to pass: the count is the whole remaining stock, or it is a smaller draw of 1
        // or 3. With 2 cards left, 2 passes as the remainder and 1 as a short draw, while 3 fails
        // both.
        return !table.stock.empty() && move.count >= 1 &&
               (move.count == int(table.stock.size()) ||
                (move.count < int(table.stock.size()) && (move.count == 1 || move.count == 3)));
    case MoveKind::Recycle:
        // The count is not looked at here: Move::recycle() leaves it at 0 until the move is
        // applied.
        return table.stock.empty() && !table.waste.empty();
    case MoveKind::WasteToColumn:
    case MoveKind::ColumnToColumn:
    case MoveKind::FoundationToColumn: {
        if (!validColumn(move.to)) return false;
        if (move.kind == MoveKind::ColumnToColumn && move.from == move.to) return false;
        // The target index was checked above and movedCard checks the source, so a move with
        // arbitrary numbers gives false instead of reading outside the arrays.
        std::optional<Card> card = movedCard(table, move);
        return card && acceptsOnColumn(table.columns[size_t(move.to)], *card);
    }
    case MoveKind::WasteToFoundation:
    case MoveKind::ColumnToFoundation:
    case MoveKind::FoundationToFoundation: {
        if (!validFoundation(move.to)) return false;
        if (move.kind == MoveKind::FoundationToFoundation && move.from == move.to) return false;
        std::optional<Card> card = movedCard(table, move);
        return card && acceptsOnFoundation(table.foundations[size_t(move.to)], *card);
    }
    }
    return false;
}

// Lists targets without asking whether the move is legal; tapMove and legalMoves both filter the
// list with isLegal. Its order decides which pile a tap prefers.
std::vector<Move> Rules::tapCandidates(const Table& table, Source source) {
    std::vector<Move> moves;
    // A skip value of -1 matches no index, so no pile of that sort is left out.
    auto offer = [&](MoveKind toFoundation, MoveKind toColumn, int from, int count, int skipF,
                     int skipC) {
        if (count == 1)
            for (int f = 0; f < Table::kFoundations; ++f)
                if (f != skipF) moves.push_back(Move::of(toFoundation, from, f, 1));
        for (int c = 0; c < Table::kColumns; ++c)
            if (c != skipC) moves.push_back(Move::of(toColumn, from, c, count));
    };
    switch (source.pile) {
    case Source::Pile::Waste:
        offer(MoveKind::WasteToFoundation, MoveKind::WasteToColumn, 0, 1, -1, -1);
        break;
    case Source::Pile::Column: {
        if (!validColumn(source.index)) break;
        // The run reaches from the touched card to the top: 6 cards and a cardIndex of 4 give 2. A
        // face-down card is not refused here, but its count exceeds faceUp(), so isLegal rejects
        // it.
        int count = int(table.columns[size_t(source.index)].cards.size()) - source.cardIndex;
        if (count < 1) break;
        offer(MoveKind::ColumnToFoundation, MoveKind::ColumnToColumn, source.index, count, -1,
              source.index);
        break;
    }
    case Source::Pile::Foundation:
        offer(MoveKind::FoundationToFoundation, MoveKind::FoundationToColumn, source.index, 1,
              source.index, -1);
        break;
    }
    return moves;
}

std::optional<Move> Rules::tapMove(const Table& table, Source source) {
    for (const Move& move : tapCandidates(table, source))
        if (isLegal(table, move)) return move;
    return std::nullopt;
}

std::vector<Move> Rules::legalMoves(const Table& table, int drawCount) {
    std::vector<Move> moves;
    // With drawCount 3 and 2 cards left, the draw offered is 2. When stock and waste are both
    // empty, neither a draw nor a recycle is added.
    if (!table.stock.empty())
        moves.push_back(Move::draw(std::min(drawCount, int(table.stock.size()))));
    else if (!table.waste.empty())
        moves.push_back(Move::recycle());
    // Keeps every legal target, where tapMove stops at the first. An empty pile needs no check of
    // its own, as isLegal refuses its candidates.
    auto collect = [&](Source source) {
        for (const Move& move : tapCandidates(table, source))
            if (isLegal(table, move)) moves.push_back(move);
    };
    collect({Source::Pile::Waste, 0, 0});
    for (int c = 0; c < Table::kColumns; ++c) {
        const Column& column = table.columns[size_t(c)];
        // Each face-up card starts a run of its own: with 5 cards and 3 face down, i = 3 gives a
        // run of 2 and i = 4 a single card.
        for (int i = column.faceDown; i < int(column.cards.size()); ++i)
            collect({Source::Pile::Column, c, i});
    }
    for (int f = 0; f < Table::kFoundations; ++f)
        collect({Source::Pile::Foundation, f, 0});
    return moves;
}

// The foundations are not consulted, so a finished table passes too; autoCompleteMove then returns
// none.
bool Rules::canAutoComplete(const Table& table) {
    return table.stock.empty() && table.waste.empty() && !table.hasFaceDownCards();
}

// Gives one step and changes nothing. The search starts again at column 0 on each call, so the
// caller applies the move before asking for the next.
std::optional<Move> Rules::autoCompleteMove(const Table& table) {
    for (int c = 0; c < Table::kColumns; ++c) {
        if (table.columns[size_t(c)].cards.empty()) continue;
        for (int f = 0; f < Table::kFoundations; ++f) {
            Move move = Move::of(MoveKind::ColumnToFoundation, c, f);
            if (isLegal(table, move)) return move;
        }
    }
    return std::nullopt;
}

// Only sizes are compared; suit and order rest on acceptsOnFoundation having admitted each card.
bool Rules::isWon(const Table& table) {
    for (const auto& foundation : table.foundations)
        if (foundation.size() != 13) return false;
    return true;
}

const char* toString(MoveKind kind) {
    switch (kind) {
    case MoveKind::Draw:
        return "Draw";
    case MoveKind::Recycle:
        return "Recycle";
    case MoveKind::WasteToColumn:
        return "WasteToColumn";
    case MoveKind::WasteToFoundation:
        return "WasteToFoundation";
    case MoveKind::ColumnToColumn:
        return "ColumnToColumn";
    case MoveKind::ColumnToFoundation:
        return "ColumnToFoundation";
    case MoveKind::FoundationToColumn:
        return "FoundationToColumn";
    case MoveKind::FoundationToFoundation:
        return "FoundationToFoundation";
    }
    return "";
}

// The stock and waste have index 0, so a draw of three reads "Draw 0->0 x3".
std::string toString(const Move& move) {
    return std::string(toString(move.kind)) + " " + std::to_string(move.from) + "->" +
           std::to_string(move.to) + " x" + std::to_string(move.count);
}

} // namespace rules
