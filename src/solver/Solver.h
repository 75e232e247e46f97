// Perfect-information Klondike solver: depth-first search over exact, deduplicated states with
// provably safe reductions only. Answers solvable (with the moves), unsolvable (the search space
// was exhausted) or undecided (a node or time budget ran out). The state tables keep to a fixed
// memory budget by forgetting states when they are full, which costs time, never a verdict.
#pragma once

#include "solver/Position.h"
#include "solver/SolverMove.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace solver {

enum class Verdict { Solvable, Unsolvable, Undecided };

struct SolverLimits {
    std::uint64_t maxNodes = 0;                    // 0: no node limit
    double maxSeconds = 60.0;                      // 0 or less: no time limit
    std::size_t maxMemoryBytes = std::size_t{7} << 28; // 1.75 GiB for the state tables
    // Threads for a position that one thread does not decide in the first 2 % of the time
    // budget (only with a time budget). With 1 the search is the same node for node each time.
    int threads = 1;
};

struct SolveResult {
    Verdict verdict = Verdict::Undecided;
    // For a solvable position: every move from the position to four full foundations, including
    // the safe moves the solver makes by itself. Talon moves carry their stock taps.
    std::vector<SolverMove> moves;
    std::uint64_t nodes = 0;      // states expanded (by rollouts: states made)
    std::size_t states = 0;       // distinct states held in a state table at once, at most
    std::size_t forgotten = 0;    // states a full table forgot to make room for others
    double seconds = 0;
    std::size_t peakBytes = 0;    // state table and search stack at their largest
    std::string stopReason;       // for undecided: "nodes" or "time"
};

class Solver final {
public:
    // `drawCount` is 1 or 3.
    static SolveResult solve(const Position& position, int drawCount, const SolverLimits& limits);
};

const char* verdictName(Verdict verdict);

} // namespace solver
