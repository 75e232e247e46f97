// Deal strings: 52 two-character card codes, in deck order (random deals and restarts) or in
// layout order (daily challenges).
#pragma once

#include "rules/CardCode.h"

#include <string>
#include <vector>

namespace rules {

class DealString final {
public:
    static constexpr size_t kLength = 104;

    enum class Order { Deck, Layout };

    // Deck order: pair k is the card at index k of the stock list just before the deal.
    static std::string fromStock(const std::vector<Card>& stock);
    // The stock list that deals as the string says, read leniently (an unknown value character
    // reads as an ace, an unknown suit as spades), one card per pair.
    static std::vector<Card> toStock(const std::string& deal, Order order);
    // The pairs of a layout-order string, in the order their cards are appended to the stock so
    // that the deal lays them out as the string says: pairs 51 down to 28 (the stock, last drawn
    // first), then each column from its face-up top card down, column 6 first. A string of
    // another length than 104 gives another number of pairs.
    static std::vector<int> layoutOrderPairs(size_t length);
    // True for exactly 104 characters forming 52 card codes (value character of "A23456789TJQK",
    // then suit character of "SHCD"). The same card may appear more than once.
    static bool isValidDeal(const std::string& deal);
};

} // namespace rules
