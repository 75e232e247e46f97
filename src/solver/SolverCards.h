// Compact card numbering shared by the solver: card = suit * 13 + (rank - 1), suits S, H, C, D.
#pragma once

#include <cstdint>

namespace solver {

using CardId = std::uint8_t;

inline constexpr int kCardCount = 52;
inline constexpr int kColumnCount = 7;
inline constexpr int kStockSize = 24;
inline constexpr CardId kNoCard = 0xFF;

namespace detail {

// Per-card lookups (every CardId value, so any byte maps as the plain arithmetic would): the
// solver asks for ranks and colours in its innermost loops.
struct CardTables {
    std::uint8_t suit[256] = {};
    std::uint8_t rank[256] = {};
    // 4 * rank + 1 for red cards, 4 * rank for black ones.
    std::uint8_t rankColour[256] = {};
};

constexpr CardTables makeCardTables() {
    CardTables tables;
    for (int card = 0; card < 256; ++card) {
        const int suit = card / 13;
        const int rank = card % 13 + 1;
        tables.suit[card] = static_cast<std::uint8_t>(suit);
        tables.rank[card] = static_cast<std::uint8_t>(rank);
        tables.rankColour[card] = static_cast<std::uint8_t>(4 * rank + (suit & 1));
    }
    return tables;
}

inline constexpr CardTables kCardTables = makeCardTables();

} // namespace detail

// Suit numbers follow the deck-building order: 0 spades, 1 hearts, 2 clubs, 3 diamonds.
constexpr int suitOf(CardId card) { return detail::kCardTables.suit[card]; }
// Rank 1 (ace) .. 13 (king).
constexpr int rankOf(CardId card) { return detail::kCardTables.rank[card]; }
// Hearts and diamonds (odd suit numbers) are red.
constexpr bool isRed(CardId card) { return (suitOf(card) & 1) != 0; }
constexpr CardId makeCard(int suit, int rank) { return static_cast<CardId>(suit * 13 + rank - 1); }

// True when `upper` may lie on `lower` in a column: one rank lower and of the other colour.
// The rank-and-colour codes then differ by 3 (red on black) or 5 (black on red).
constexpr bool fitsOnColumnCard(CardId upper, CardId lower) {
    const int difference = detail::kCardTables.rankColour[lower] - detail::kCardTables.rankColour[upper];
    return difference == 3 || difference == 5;
}

} // namespace solver
