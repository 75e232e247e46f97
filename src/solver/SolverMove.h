// One move of the solver: a play from the talon (after some stock taps), a column, or a foundation.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

enum class MoveKind : std::uint8_t {
    TalonToFoundation,
    TalonToColumn,
    ColumnToFoundation,
    ColumnToColumn,
    FoundationToColumn,
};

struct SolverMove {
    MoveKind kind = MoveKind::ColumnToColumn;
    // Talon moves: index of the card in the talon order; column moves: source column;
    // foundation moves: the suit.
    std::uint8_t from = 0;
    // Column-to-column moves: index in the source column of the run's first card.
    std::uint8_t fromIndex = 0;
    // Destination column for the moves that end on a column.
    std::uint8_t to = 0;
    // Stock taps (turns and recycles) made before a talon play.
    std::uint8_t taps = 0;
    // Search order only: higher is tried first.
    std::int16_t priority = 0;
};

// What the search tries from a state: one move, or a deferred move together with the moves that
// use what it makes available, up to four in all, played in order (KlondikeState.cpp says why
// they go together). The first move's priority orders the search.
struct MoveChoice {
    static constexpr int kMaxMoves = 4;
    std::array<SolverMove, kMaxMoves> moves{};
    std::uint8_t count = 0;

    const SolverMove& first() const { return moves[0]; }
    SolverMove& first() { return moves[0]; }
};

} // namespace solver
