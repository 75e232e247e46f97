// Deal-string orders.
#include "cards/DealString.h"

#include "cards/Card.h"
#include "cards/CardUtils.h"

// Converts cards to the two-character codes of a deal string, lists the order in which such a
// string's pairs are read, and checks a string's length and characters.
std::string DealString::fromStock(const std::vector<Card*>& stock) {
    std::string deal;
    deal.reserve(stock.size() * 2);
    for (Card* card : stock) {
        deal += CardUtils::getCode(card->get_value(), card->get_type());
    }
    return deal;
}

// For 104 characters this gives pairs 51 down to 28, then 21 to 27, 15 to 20, 10 to 14 and so on
// to 0: 24 read backwards, then rows of 7 to 1 read forwards.
std::vector<int> DealString::layoutOrderPairs(size_t length) {
    std::vector<int> pairs;
    long p = long(length) - 2; // character position of the pair being read
    int group = 8, n = 1;
    if (p < 0) return pairs;
    for (;;) {
        pairs.push_back(int(p / 2));
        if (n == group && group != 8) {
            --group;
            p -= 4 * group;
            n = 0;
            if (group == 0) break;
        } else if (n == 24) {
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
    const std::string values = "A23456789TJQK", suits = "SHCD";
    for (size_t k = 0; k < deal.size(); k += 2)
        if (values.find(deal[k]) == std::string::npos ||
            suits.find(deal[k + 1]) == std::string::npos)
            return false;
    return true;
}
