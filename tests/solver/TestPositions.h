// Small helpers for writing solver positions by card codes in tests.
#pragma once

#include "solver/Deal.h"
#include "solver/Position.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

inline solver::CardId card(const char* code) {
    const auto id = solver::Deal::parseCardCode(code[0], code[1]);
    if (!id) throw std::invalid_argument(code);
    return *id;
}

inline std::vector<solver::CardId> cards(std::initializer_list<const char*> codes) {
    std::vector<solver::CardId> out;
    for (const char* code : codes) out.push_back(card(code));
    return out;
}

// Cards `first` .. `last` of one suit, in rank order, as a list.
inline std::vector<solver::CardId> suitRange(int suit, int first, int last, bool descending) {
    std::vector<solver::CardId> out;
    for (int r = first; r <= last; ++r) out.push_back(solver::makeCard(suit, r));
    if (descending) std::vector<solver::CardId>(out.rbegin(), out.rend()).swap(out);
    return out;
}

inline void setColumn(solver::Position& position, int column, std::vector<solver::CardId> pile, int faceDown) {
    position.columns[column].cards = std::move(pile);
    position.columns[column].faceDown = faceDown;
}

inline void setFoundation(solver::Position& position, int slot, int suit, int count) {
    position.foundations[slot] = {suit, count};
}

// Every pile of the two positions alike, each difference reported with its pile.
inline void expectSamePosition(const solver::Position& a, const solver::Position& b) {
    for (int k = 0; k < solver::kColumnCount; ++k) {
        EXPECT_EQ(a.columns[k].cards, b.columns[k].cards) << "column " << k;
        EXPECT_EQ(a.columns[k].faceDown, b.columns[k].faceDown) << "column " << k;
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a.foundations[k].suit, b.foundations[k].suit) << "foundation " << k;
        EXPECT_EQ(a.foundations[k].count, b.foundations[k].count) << "foundation " << k;
    }
    EXPECT_EQ(a.stock, b.stock);
    EXPECT_EQ(a.waste, b.waste);
}
