// A solve: one thread first (SerialSolve), then, for a hard position and when allowed, several
// threads over shared tables (ParallelSearch) for the rest of the time budget.
#include "solver/Solver.h"

#include "solver/DepthFirstSearch.h"
#include "solver/ParallelSearch.h"
#include "solver/SerialSolve.h"

#include <algorithm>
#include <chrono>

namespace solver {
namespace {

using Clock = DepthFirstSearch::Clock;

// Share of the time budget that one thread has alone when the solve may use several: enough for
// almost every deal, short because the threads start afresh (with a tenth, hard deals lost the
// threads' first six seconds of a minute, and mid-hard draw-3 deals took twice as long).
constexpr double kSerialShare = 0.02;
// And the share of the memory budget it then has: in that time one thread reaches a million
// states or so, a small part of the budget, and the threads start afresh in a table of their
// own. A table that took the whole budget would only make the system clear it twice.
constexpr std::size_t kSerialMemoryDivisor = 4;

Clock::time_point after(Clock::time_point start, double seconds) {
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Solvable:
        return "solvable";
    case Verdict::Unsolvable:
        return "unsolvable";
    case Verdict::Undecided:
        return "undecided";
    }
    return "undecided";
}

SolveResult Solver::solve(const Position& position, int drawCount, const SolverLimits& limits) {
    const auto start = Clock::now();
    SolveResult result;
    const bool timed = limits.maxSeconds > 0;
    const Clock::time_point deadline = after(start, limits.maxSeconds);
    // With several threads, one thread works alone on the first part of the budget, which
    // decides almost every deal; the threads share the rest.
    const bool parallel = limits.threads > 1 && timed;
    const Clock::time_point serialEnd = parallel ? after(start, limits.maxSeconds * kSerialShare) : deadline;
    bool relaxationRunning = false;
    std::unique_ptr<RolloutSearch> rollouts;
    {
        SolverLimits serialLimits = limits;
        if (parallel) serialLimits.maxMemoryBytes = limits.maxMemoryBytes / kSerialMemoryDivisor;
        SerialSolve serial(position, drawCount, serialLimits, timed ? &serialEnd : nullptr);
        serial.run(result);
        relaxationRunning = serial.isRelaxationRunning();
        rollouts = serial.takeRollouts();
    } // its tables are freed before the threads take the memory
    if (parallel && result.verdict == Verdict::Undecided && result.stopReason != "nodes" && Clock::now() < deadline) {
        // A relaxation that ended without a proof would end the same way there.
        ParallelSearch::run(position, drawCount, relaxationRunning, limits.threads, limits.maxMemoryBytes, deadline,
                            std::move(rollouts), result);
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace solver
