// Reading a game table into a solver position.
#include "solver/TablePosition.h"

#include <algorithm>

namespace solver {

CardId TablePosition::cardOf(const rules::Card& card) {
    return static_cast<CardId>(card.index());
}

Position TablePosition::from(const rules::Table& table) {
    auto ids = [](const std::vector<rules::Card>& cards) {
        std::vector<CardId> out;
        out.reserve(cards.size());
        for (const rules::Card& card : cards) out.push_back(cardOf(card));
        return out;
    };
    Position position;
    for (int k = 0; k < kColumnCount; ++k) {
        position.columns[k].cards = ids(table.columns[k].cards);
        position.columns[k].faceDown = table.columns[k].faceDown;
    }
    for (int k = 0; k < rules::Table::kFoundations; ++k) {
        const std::vector<rules::Card>& pile = table.foundations[k];
        if (pile.empty()) continue;
        // A foundation holds one suit from the ace up; the position keeps only its suit and
        // height, so one that does not is marked suitless, which isValid() rejects.
        int suit = suitOf(cardOf(pile.front()));
        for (size_t n = 0; n < pile.size(); ++n)
            if (cardOf(pile[n]) != makeCard(suit, static_cast<int>(n) + 1)) suit = -1;
        position.foundations[k] = {suit, static_cast<int>(pile.size())};
    }
    position.waste = ids(table.waste);
    position.stock = ids(table.stock);
    std::reverse(position.stock.begin(), position.stock.end());
    return position;
}

} // namespace solver
