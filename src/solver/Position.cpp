// Building and checking solver positions.
#include "solver/Position.h"

namespace solver {

// Turns a deal into a pile-by-pile position and checks that a position, dealt or hand-made, is
// consistent. The check goes pile by pile, tallying cards as it passes, and the tally is judged
// only at the end, so a fault in a pile's shape is reported before a missing or repeated card.
Position Position::fromDeal(const Deal& deal) {
    Position position;
    for (int j = 0; j < kColumnCount; ++j) {
        position.columns[j].cards = deal.columns[j];
        position.columns[j].faceDown = static_cast<int>(deal.columns[j].size()) - 1;
    }
    position.stock.assign(deal.stock.begin(), deal.stock.end());
    return position;
}

// Stops at the first failure; `error` may be null, and is left untouched on success.
bool Position::isValid(std::string* error) const {
    auto fail = [error](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    std::array<int, kCardCount> seen{};
    auto note = [&seen](CardId card) {
        if (card < kCardCount) ++seen[card];
    };
    std::array<bool, 4> suitUsed{};
    for (const auto& pile : foundations) {
        if (pile.count == 0) continue;
        // The range tests on the suit must come before `suitUsed[pile.suit]`, which they keep
        // within its four entries.
        if (pile.suit < 0 || pile.suit > 3 || pile.count > 13 || suitUsed[pile.suit]) {
            return fail("foundations are inconsistent");
        }
        suitUsed[pile.suit] = true;
        // A foundation stores only a count, so its cards are spelled out here: count 3 tallies the
        // ace, two and three.
        for (int rank = 1; rank <= pile.count; ++rank) note(makeCard(pile.suit, rank));
    }
    for (const auto& column : columns) {
        // KlondikeState::Column has room for 19 cards.
        if (column.cards.size() > 19) return fail("a column holds too many cards");
        if (column.faceDown < 0 || (!column.cards.empty() &&
                                    column.faceDown >= static_cast<int>(column.cards.size()))) {
            return fail("a column must show a face-up top card");
        }
        if (column.cards.empty() && column.faceDown != 0) return fail("empty column with face-down cards");
        // Starts at the second face-up card, as the first lies on a face-down card it need not
        // fit: with 7 cards and 5 face down, only cards[6] is compared with cards[5].
        for (std::size_t i = column.faceDown + 1; i < column.cards.size(); ++i) {
            if (!fitsOnColumnCard(column.cards[i], column.cards[i - 1])) {
                return fail("face-up cards of a column must alternate colours downwards");
            }
        }
        for (CardId card : column.cards) note(card);
    }
    if (stock.size() + waste.size() > static_cast<std::size_t>(kStockSize)) {
        return fail("the stock and waste hold more than 24 cards");
    }
    for (CardId card : stock) note(card);
    for (CardId card : waste) note(card);
    for (int card = 0; card < kCardCount; ++card) {
        if (seen[card] != 1) return fail("card " + Deal::cardCode(static_cast<CardId>(card)) +
                                         " is missing or duplicated");
    }
    return true;
}

} // namespace solver
