// A dealt Klondike game as the solver sees it: seven columns and the stock, read from and
// written to the two 104-character deal-string orders (layout order and deck order).
#pragma once

#include "solver/SolverCards.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

class Deal final {
public:
    // Column j holds j + 1 cards, bottom card first; only the last one is face up.
    std::array<std::vector<CardId>, kColumnCount> columns;
    // The 24 stock cards in drawing order: stock[0] is the first card turned.
    std::array<CardId, kStockSize> stock{};

    // Layout order: column 0, then each column from its face-up top card down, then the stock
    // in drawing order. Returns nothing and sets `error` (one line) on a malformed string.
    static std::optional<Deal> fromLayoutOrder(std::string_view text, std::string* error);
    // Deck order: pair k is stock-list index k before the deal; the deal takes cards from the end.
    static std::optional<Deal> fromDeckOrder(std::string_view text, std::string* error);
    // Builds a deal from a 52-card stock list in deck order (index 51 goes to column 0).
    static Deal fromDeckList(const std::array<CardId, kCardCount>& deckList);

    std::string toLayoutOrder() const;
    std::string toDeckOrder() const;

    // Two-character code, value character then suit character ("TH", "AS").
    static std::string cardCode(CardId card);
    // Reads a strict two-character code; nothing for anything else (lower case included).
    static std::optional<CardId> parseCardCode(char value, char suit);

private:
    static std::optional<std::array<CardId, kCardCount>> parseCards(std::string_view text,
                                                                   std::string* error);
};

} // namespace solver
