// A plain rules model of the board, written apart from the solver, that replays move lines
// ("stock", "waste found0", "col3:4 col5", "found1 col2") and says whether each one is legal.
#pragma once

#include "solver/Position.h"
#include "solver/SolverMove.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class ReplayBoard final {
public:
    struct Card {
        int rank = 0;   // 1 ace .. 13 king
        char suit = 0;  // 'S', 'H', 'C', 'D'
        bool faceUp = false;
    };

    // Reads a layout-order deal string the way the game does: cards are appended to a stock
    // list in its reading order and the columns are then dealt from the end of that list.
    static std::optional<ReplayBoard> fromLayoutString(const std::string& deal);
    static ReplayBoard fromPosition(const solver::Position& position);

    // Plays one line; on an illegal or malformed line returns false and says why.
    bool play(const std::string& line, int drawCount, std::string* why);
    bool isWon() const;
    // Replays a solver's winning moves (as `korvella solve` prints them) from the deal;
    // empty when they are all legal and end with four full foundations, else what went wrong.
    static std::string replayWin(const std::string& layoutDeal, const solver::Position& position,
                                 const std::vector<solver::SolverMove>& moves, int drawCount);

    const std::vector<Card>& getColumn(int c) const { return columns[c]; }
    const std::vector<Card>& getStock() const { return stock; }
    const std::vector<Card>& getWaste() const { return waste; }

private:
    bool acceptsOnColumn(int column, const Card& card) const;
    bool acceptsOnFoundation(int foundation, const Card& card) const;
    int firstFoundationFor(const Card& card) const;
    void dealFromStock();

    std::vector<Card> stock; // the last card is the next one turned
    std::vector<Card> waste; // the last card is the top
    std::array<std::vector<Card>, 7> columns;
    std::array<std::vector<Card>, 4> foundations;
};
