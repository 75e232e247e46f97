// Deals written as piles, for the tests and the benchmarks (standard library only).
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// A deal written as piles: each column bottom to top (column j needs j + 1 cards) and the stock
// in drawing order. Cards left unnamed are filled in from the rest of the deck: columns from the
// bottom, the stock at its end.
struct Arrangement {
    std::array<std::vector<std::string>, 7> columns;
    std::vector<std::string> stock;

    // The layout-order deal string: column 0, each further column from its top card down, then
    // the stock in drawing order.
    std::string layoutString() const {
        std::set<std::string> used(stock.begin(), stock.end());
        for (const auto& column : columns)
            used.insert(column.begin(), column.end());
        std::vector<std::string> spare;
        for (const char* suit : {"C", "D", "S", "H"})
            for (const char* value :
                 {"K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2", "A"})
                if (!used.count(std::string(value) + suit))
                    spare.push_back(std::string(value) + suit);
        auto takeSpare = [&spare] {
            std::string code = spare.front();
            spare.erase(spare.begin());
            return code;
        };
        std::string deal;
        for (size_t j = 0; j < 7; ++j) {
            std::vector<std::string> column = columns[j];
            while (column.size() < j + 1)
                column.insert(column.begin(), takeSpare());
            for (auto it = column.rbegin(); it != column.rend(); ++it)
                deal += *it;
        }
        std::vector<std::string> drawn = stock;
        while (drawn.size() < 24)
            drawn.push_back(takeSpare());
        for (const auto& code : drawn)
            deal += code;
        return deal;
    }
};

// Aces to sixes in the stock, suit by suit; sevens to kings in the columns, each column rising
// from its top card down, so that every card can be played home by a tap in turn.
inline Arrangement homeRun() {
    const std::string suits = "SHCD";
    Arrangement a;
    for (char value : std::string("A23456"))
        for (char suit : suits)
            a.stock.push_back(std::string{value, suit});
    std::vector<std::string> rest;
    for (char value : std::string("789TJQK"))
        for (char suit : suits)
            rest.push_back(std::string{value, suit});
    // Row r (from the top) of columns r..6 takes the next cards in rising order.
    size_t next = 0;
    std::array<std::vector<std::string>, 7> topDown;
    for (int row = 0; row < 7; ++row)
        for (int j = row; j < 7; ++j)
            topDown[size_t(j)].push_back(rest[next++]);
    for (int j = 0; j < 7; ++j)
        a.columns[size_t(j)].assign(topDown[size_t(j)].rbegin(), topDown[size_t(j)].rend());
    return a;
}

} // namespace testing_support
