// The table of a game as plain data: the stock, the waste, seven columns with their face-down
// counts and four foundations. Equal tables are the same position; the text form stores one.
#pragma once

#include "rules/CardCode.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// A tableau column: cards bottom first; the first faceDown of them lie face down.
struct Column {
    std::vector<Card> cards;
    int faceDown = 0;

    int faceUp() const { return int(cards.size()) - faceDown; }
    bool operator==(const Column&) const = default;
};

struct Table {
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr int kShownWaste = 3;
    static constexpr int kCards = 52;

    std::vector<Card> stock; // the last card is the next one turned
    std::vector<Card> waste; // oldest first; the last card is the top, the one that may be played
    std::array<Column, kColumns> columns;
    std::array<std::vector<Card>, kFoundations> foundations; // ace first

    // The waste cards fanned on the table: the newest three (fewer when the waste holds fewer),
    // bottom first. The older ones are the discarded part, waste[0 .. discardedCount()).
    std::span<const Card> shownWaste() const;
    size_t discardedCount() const { return waste.size() - shownWaste().size(); }
    int cardCount() const;
    bool hasFaceDownCards() const;

    // The deal from a stock list (the last card is dealt first): column k takes k + 1 cards,
    // column 0 first, each column's last card face up; the rest stays in the stock.
    static Table deal(std::vector<Card> stock);

    // The text form: 13 fields separated by single spaces, stock, waste, columns 0..6 and
    // foundations 0..3, each the codes of its cards bottom first, or "-" when empty. A column's
    // face-down cards are written in lower case ("ks5h4C": two face down, then the four of
    // clubs). parse takes exactly what print writes and gives none for anything else.
    std::string print() const;
    static std::optional<Table> parse(std::string_view text);

    bool operator==(const Table&) const = default;
};

} // namespace rules
