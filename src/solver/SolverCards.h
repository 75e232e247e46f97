// Compact card numbering shared by the solver: card = suit * 13 + (rank - 1), suits S, H, C, D.
#pragma once

#include <cstdint>

namespace solver {

using CardId = std::uint8_t;

inline constexpr int kCardCount = 52;
inline constexpr int kColumnCount = 7;
inline constexpr int kStockSize = 24;
inline constexpr CardId kNoCard = 0xFF;

// Suit numbers follow the deck-building order: 0 spades, 1 hearts, 2 clubs, 3 diamonds.
constexpr int suitOf(CardId card) { return card / 13; }
// Rank 1 (ace) .. 13 (king).
constexpr int rankOf(CardId card) { return card % 13 + 1; }
// Hearts and diamonds (odd suit numbers) are red.
constexpr bool isRed(CardId card) { return (suitOf(card) & 1) != 0; }
constexpr CardId makeCard(int suit, int rank) { return static_cast<CardId>(suit * 13 + rank - 1); }

// True when `upper` may lie on `lower` in a column: one rank lower and of the other colour.
constexpr bool fitsOnColumnCard(CardId upper, CardId lower) {
    return rankOf(lower) == rankOf(upper) + 1 && isRed(lower) != isRed(upper);
}

} // namespace solver
