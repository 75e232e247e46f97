// One thread's solve of a position: the full pass, the short reordered passes and, in draw-3,
// the draw-1 relaxation, taking turns within the node, time and memory budgets.
#pragma once

#include "solver/DepthFirstSearch.h"
#include "solver/Position.h"
#include "solver/RolloutSearch.h"
#include "solver/Solver.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace solver {

class SerialSolve final {
public:
    using Clock = DepthFirstSearch::Clock;

    // `until`: when this thread stops (null: no time limit); the limits give the nodes, the
    // memory and, for the reordered passes' share, the seconds.
    SerialSolve(const Position& position, int drawCount, const SolverLimits& limits, const Clock::time_point* until);

    // Runs until a verdict or the end of a budget. Sets the verdict, the moves of a win, the
    // stop reason ("nodes" or "time") and the figures; not the seconds.
    void run(SolveResult& result);
    // After an undecided run: the draw-1 relaxation can still prove the position lost.
    bool isRelaxationRunning() const { return relaxation != nullptr; }
    // After an undecided run: the rollouts, to go on elsewhere (null when they never started).
    std::unique_ptr<RolloutSearch> takeRollouts() { return std::move(rollouts); }

private:
    using Status = DepthFirstSearch::Status;

    // Runs `search` for up to `slice` nodes (within the node limit); counts what it used.
    Status turn(DepthFirstSearch& search, std::uint64_t slice);
    // The next reordered pass while they have budget left: sets `slice` to the nodes it took;
    // true when it decided the position (then `result` is finished).
    bool reorderedTurn(std::uint64_t seed, std::uint64_t& slice, SolveResult& result);
    // A turn of the rollouts while they have budget left; true when they won.
    bool rolloutTurn(std::uint64_t slice, SolveResult& result);
    // A turn of the relaxation; true when it proved the position lost.
    bool relaxationTurn(std::uint64_t slice, SolveResult& result);
    void startSearches();
    // Memory the full pass may grow to, once the searches that ended have given theirs up.
    std::size_t fullBudget() const;
    void notePeak(std::size_t others, SolveResult& result) const;
    void finish(Verdict verdict, const char* reason, SolveResult& result) const;
    bool outOfBudget() const;

    const Position& position;
    int drawCount = 1;
    SolverLimits limits;
    const Clock::time_point* until = nullptr;
    bool relax = false;
    std::size_t reorderedBytes = 0;
    std::size_t relaxationBytes = 0;
    // Made after the first reordered pass, which decides most deals by itself.
    std::unique_ptr<DepthFirstSearch> full;
    std::unique_ptr<DepthFirstSearch> relaxation;
    // Made with the other searches, after the first reordered pass.
    std::unique_ptr<RolloutSearch> rollouts;
    Clock::duration rolloutTime{};
    bool reordering = true;
    std::uint64_t spent = 0; // nodes of every search so far
    std::uint64_t reorderedSpent = 0;
    Clock::duration reorderedTime{};
    std::size_t relaxationStates = 0;
    std::size_t relaxationForgotten = 0;
};

} // namespace solver
