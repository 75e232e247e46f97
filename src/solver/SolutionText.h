// Writes solver moves as the game's own pile moves: "stock" for a tap on the stock, otherwise
// "SRC DST" with SRC waste, colN:I or foundN and DST colN or foundN, piles numbered from 0.
#pragma once

#include "solver/Position.h"
#include "solver/SolverMove.h"

#include <string>
#include <vector>

namespace solver {

class SolutionText final {
public:
    // One line per tap or move, starting from `position`. A card sent home goes to the
    // foundation the game would give it: the one holding its suit, or for an ace the first empty.
    static std::vector<std::string> describe(const Position& position,
                                             const std::vector<SolverMove>& moves);
};

} // namespace solver
