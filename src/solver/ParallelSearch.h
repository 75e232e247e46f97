// Several threads searching one position at once over shared state tables, for the positions
// that one thread does not decide within a small part of the budget.
#pragma once

#include "solver/DepthFirstSearch.h"
#include "solver/Position.h"
#include "solver/RolloutSearch.h"
#include "solver/Solver.h"

#include <cstddef>
#include <memory>

namespace solver {

class ParallelSearch final {
public:
    // Each thread runs a whole depth-first search in its own move order; a state one of them
    // takes is left to it by the others, and a thread that has run out of states is handed
    // untried ones by those still busy (WorkQueue). With `relax` (draw-3 only) all threads but
    // one (at least one) search the draw-1 relaxation of the position in the same table (a
    // draw-1 proof proves the draw-3 position lost); once that search can say nothing more, they
    // join the draw-3 one. One thread (in draw-3 the one beside the relaxation) first goes on
    // with `rollouts` (a new search when null) for a sixth of the time left, then joins the
    // others (in draw-3 the relaxation while it runs). Fills the verdict, moves and stop reason
    // of `result`, adding to its figures.
    static void run(const Position& position, int drawCount, bool relax, int threads, std::size_t memoryBytes,
                    const DepthFirstSearch::Clock::time_point& deadline, std::unique_ptr<RolloutSearch> rollouts,
                    SolveResult& result);
};

} // namespace solver
