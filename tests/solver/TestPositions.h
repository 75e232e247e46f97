// Small helpers for writing solver positions by card codes in tests.
#pragma once

#include "solver/Deal.h"
#include "solver/Position.h"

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
