// Turning solver moves into pile-by-pile move lines.
#include "solver/SolutionText.h"

#include "solver/KlondikeState.h"

#include <array>

namespace solver {

// Replays the moves on a state of its own, because a line needs the card or its index as it was
// before the move. Foundation piles are tracked beside it, since the text names a pile by its
// slot.
std::vector<std::string> SolutionText::describe(const Position& position,
                                                const std::vector<SolverMove>& moves) {
    KlondikeState state = KlondikeState::fromPosition(position);
    // A suit of -1 marks an empty slot and matches no card.
    std::array<int, 4> slotSuit{-1, -1, -1, -1};
    std::array<int, 4> slotCount{};
    for (int k = 0; k < 4; ++k) {
        if (position.foundations[k].count > 0) {
            slotSuit[k] = position.foundations[k].suit;
            slotCount[k] = position.foundations[k].count;
        }
    }
    auto slotFor = [&](CardId card) {
        for (int k = 0; k < 4; ++k) {
            // An ace takes the first empty slot, any other card the slot of its suit. With slot 0
            // in use and slot 1 empty, an ace goes to found1.
            if (rankOf(card) == 1 ? slotCount[k] == 0 : slotSuit[k] == suitOf(card)) return k;
        }
        return 0;
    };
    // Also counts the card onto its slot, so it must be called once per move.
    auto home = [&](CardId card) {
        const int k = slotFor(card);
        slotSuit[k] = suitOf(card);
        ++slotCount[k];
        return "found" + std::to_string(k);
    };
    auto col = [](int c) { return "col" + std::to_string(c); };

    std::vector<std::string> lines;
    for (const SolverMove& move : moves) {
        switch (move.kind) {
        case MoveKind::TalonToFoundation:
        case MoveKind::TalonToColumn: {
            // Two taps and a move to column 3 give "stock", "stock", "waste col3".
            for (int t = 0; t < move.taps; ++t) lines.emplace_back("stock");
            const CardId card = state.getTalonCard(move.from);
            lines.push_back("waste " + (move.kind == MoveKind::TalonToFoundation ? home(card) : col(move.to)));
            break;
        }
        case MoveKind::ColumnToFoundation: {
            // The last card of the column, counted from 0: with five cards in column 2 the line
            // starts with "col2:4".
            const int index = state.getColumnSize(move.from) - 1;
            const CardId card = state.getColumnCard(move.from, index);
            lines.push_back(col(move.from) + ":" + std::to_string(index) + " " + home(card));
            break;
        }
        case MoveKind::ColumnToColumn:
            lines.push_back(col(move.from) + ":" + std::to_string(move.fromIndex) + " " + col(move.to));
            break;
        // Here move.from is a suit, not a pile, so its slot is looked up. A slot that empties
        // drops its suit and is open to the next ace.
        case MoveKind::FoundationToColumn: {
            int k = 0;
            while (k < 3 && slotSuit[k] != move.from) ++k;
            if (--slotCount[k] == 0) slotSuit[k] = -1;
            lines.push_back("found" + std::to_string(k) + " " + col(move.to));
            break;
        }
        }
        // Applied last, as the cases above read the state before the move.
        state.apply(move);
    }
    return lines;
}

} // namespace solver
