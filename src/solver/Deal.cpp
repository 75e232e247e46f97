// Deal-string parsing and writing for the solver's own card model.
#include "solver/Deal.h"

namespace solver {
namespace {

// Converts between a Deal and its two 104-character strings. Both readers go through parseCards,
// which accepts only 52 distinct valid codes, so the code that places the cards needs no checks of
// its own. Each writer walks the piles in the order its reader filled them, so reading a string
// and writing it back in the same order gives the same text.
constexpr std::string_view kValueChars = "A23456789TJQK";
// A character's index is the suit number, and KlondikeState relies on this order: suit ^ 1 and
// suit ^ 3 are the other colour, suit ^ 2 the same one.
constexpr std::string_view kSuitChars = "SHCD";

// First layout-order pair of column j (its face-up top card).
constexpr int columnStartPair(int column) { return column * (column + 1) / 2; }

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

std::string Deal::cardCode(CardId card) {
    return {kValueChars[rankOf(card) - 1], kSuitChars[suitOf(card)]};
}

std::optional<CardId> Deal::parseCardCode(char value, char suit) {
    const auto v = kValueChars.find(value);
    const auto s = kSuitChars.find(suit);
    if (v == std::string_view::npos || s == std::string_view::npos) return std::nullopt;
    // Ranks start at 1 but indices at 0: 'T' is found at 9 and gives rank 10.
    return makeCard(static_cast<int>(s), static_cast<int>(v) + 1);
}

std::optional<std::array<CardId, kCardCount>> Deal::parseCards(std::string_view text,
                                                               std::string* error) {
    if (text.size() != 2 * kCardCount) {
        setError(error, "bad deal: expected 104 characters, got " + std::to_string(text.size()));
        return std::nullopt;
    }
    std::array<CardId, kCardCount> cards{};
    std::array<bool, kCardCount> seen{};
    for (int k = 0; k < kCardCount; ++k) {
        const auto card = parseCardCode(text[2 * k], text[2 * k + 1]);
        if (!card) {
            setError(error, "bad deal: unknown card code '" + std::string(text.substr(2 * k, 2)) +
                                "' at character " + std::to_string(2 * k));
            return std::nullopt;
        }
        // With exactly 52 codes read, ruling out repeats also proves that no card is missing.
        if (seen[*card]) {
            setError(error, "bad deal: card " + cardCode(*card) + " appears twice");
            return std::nullopt;
        }
        seen[*card] = true;
        cards[k] = *card;
    }
    return cards;
}

std::optional<Deal> Deal::fromLayoutOrder(std::string_view text, std::string* error) {
    const auto cards = parseCards(text, error);
    if (!cards) return std::nullopt;
    Deal deal;
    // Column 2 starts at pair 3: pairs 5, 4, 3 are pushed in turn, which leaves pair 3 last, as
    // the face-up card.
    for (int j = 0; j < kColumnCount; ++j) {
        // Pairs run from the top card down; the column list runs from the bottom up.
        for (int i = j; i >= 0; --i) deal.columns[j].push_back((*cards)[columnStartPair(j) + i]);
    }
    // The columns use up the first 1 + 2 + ... + 7 = 28 pairs.
    for (int k = 0; k < kStockSize; ++k) deal.stock[k] = (*cards)[28 + k];
    return deal;
}

std::optional<Deal> Deal::fromDeckOrder(std::string_view text, std::string* error) {
    const auto cards = parseCards(text, error);
    if (!cards) return std::nullopt;
    return fromDeckList(*cards);
}

// Deals whole columns in turn: index 51 to column 0, 50 then 49 to column 1. The columns end at
// index 24, so stock[0] is index 23 and stock[23] is index 0. Repeated cards are not looked for
// here.
Deal Deal::fromDeckList(const std::array<CardId, kCardCount>& deckList) {
    Deal deal;
    int next = kCardCount - 1;
    for (int j = 0; j < kColumnCount; ++j) {
        for (int i = 0; i <= j; ++i) deal.columns[j].push_back(deckList[next--]);
    }
    for (int k = 0; k < kStockSize; ++k) deal.stock[k] = deckList[next--];
    return deal;
}

std::string Deal::toLayoutOrder() const {
    std::string text;
    text.reserve(2 * kCardCount);
    for (int j = 0; j < kColumnCount; ++j) {
        for (auto it = columns[j].rbegin(); it != columns[j].rend(); ++it) text += cardCode(*it);
    }
    for (CardId card : stock) text += cardCode(card);
    return text;
}

// Retraces fromDeckList, so it needs a full deal: 28 column cards and 24 stock cards fill indices
// 51 down to 0 exactly.
std::string Deal::toDeckOrder() const {
    std::array<CardId, kCardCount> deckList{};
    int next = kCardCount - 1;
    for (int j = 0; j < kColumnCount; ++j) {
        for (CardId card : columns[j]) deckList[next--] = card;
    }
    for (CardId card : stock) deckList[next--] = card;
    std::string text;
    text.reserve(2 * kCardCount);
    for (CardId card : deckList) text += cardCode(card);
    return text;
}

} // namespace solver
