// Deal-string orders.
#include "rules/DealString.h"

namespace rules {

// Turns a stock list into a deal string and back. toStock() first makes a list of pair numbers,
// counted straight up or taken from layoutOrderPairs(), and then reads one card per pair, so the
// two orders differ only in that list.
std::string DealString::fromStock(const std::vector<Card>& stock) {
    std::string deal;
    deal.reserve(stock.size() * 2);
    for (const Card& card : stock)
        deal += card.code();
    return deal;
}

std::vector<Card> DealString::toStock(const std::string& deal, Order order) {
    std::vector<int> pairs;
    if (order == Order::Layout) {
        pairs = layoutOrderPairs(deal.size());
    } else {
        // The division drops an odd last character.
        for (int k = 0; k < int(deal.size() / 2); ++k)
            pairs.push_back(k);
    }
    std::vector<Card> stock;
    stock.reserve(pairs.size());
    for (int pair : pairs)
        stock.push_back(Card::fromChars(deal[size_t(2 * pair)], deal[size_t(2 * pair + 1)]));
    return stock;
}

std::vector<int> DealString::layoutOrderPairs(size_t length) {
    std::vector<int> pairs;
    long p = long(length) - 2; // character position of the pair being read
    int group = 8, n = 1;
    if (p < 0) return pairs;
    for (;;) {
        pairs.push_back(int(p / 2));
        // Group 8 marks the stock run, where reaching n = 8 must not end a column.
        if (n == group && group != 8) {
            --group;
            // After pairs 21 to 27, p is 54 and group becomes 6: 54 - 24 = 30, which is pair 15,
            // the start of the next column.
            p -= 4 * group;
            n = 0;
            if (group == 0) break;
        } else if (n == 24) {
            // Here p is 56, pair 28; 56 - 14 = 42 is pair 21.
            p -= 14;
            group = 7;
            n = 0;
        } else {
            p += group == 8 ? -2 : 2;
        }
        if (p < 0) break;
        ++n;
    }
    return pairs;
}

bool DealString::isValidDeal(const std::string& deal) {
    if (deal.size() != kLength) return false;
    for (size_t k = 0; k < deal.size(); k += 2)
        if (!CardCode::isValueChar(deal[k]) || !CardCode::isSuitChar(deal[k + 1])) return false;
    return true;
}

} // namespace rules
