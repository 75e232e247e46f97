// How one solve shares its time, node and memory budgets between its searches (DepthFirstSearch,
// ParallelSearch), and what their outcomes prove.
#include "solver/Solver.h"

#include "solver/DepthFirstSearch.h"
#include "solver/ParallelSearch.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace solver {
namespace {

using Clock = DepthFirstSearch::Clock;

// Share of the time budget that one thread has alone when the solve may use several.
constexpr double kSerialShare = 0.1;
// Share of the time (or node) budget for the passes that only reorder the moves.
constexpr double kReorderedShare = 0.2;
constexpr std::uint64_t kFirstReorderedNodes = 10000;
// States a search expands in one turn once the reordered passes are over.
constexpr std::uint64_t kSliceNodes = std::uint64_t{1} << 18;
// Shares of the memory budget: the reordered passes, and the draw-1 relaxation of the rest.
constexpr std::size_t kReorderedMemoryDivisor = 8;
constexpr double kRelaxationMemoryShare = 0.3;

// The restart series 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ...: the cap of pass `i` (from 1), in units.
std::uint64_t luby(std::uint64_t i) {
    for (;;) {
        std::uint64_t k = 1;
        while ((std::uint64_t{1} << k) - 1 < i) ++k;
        if (i == (std::uint64_t{1} << k) - 1) return std::uint64_t{1} << (k - 1);
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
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
    using Status = DepthFirstSearch::Status;
    const auto start = Clock::now();
    SolveResult result;
    const bool timed = limits.maxSeconds > 0;
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.maxSeconds));
    // With several threads, one thread works alone on the first part of the budget, which
    // decides almost every deal; the threads share the rest.
    const bool parallel = limits.threads > 1 && timed;
    const Clock::time_point serialEnd =
        parallel ? start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.maxSeconds * kSerialShare))
                 : deadline;
    const Clock::time_point* until = timed ? &serialEnd : nullptr;

    // The full pass tries the moves in their generated order until it wins or runs out of
    // states. In draw-3 a draw-1 search of the same position takes turns with it: draw-1 can
    // bring up any talon card that draw-3 can, so a draw-1 position that cannot be won proves
    // the draw-3 one lost, and a draw-1 proof is often far smaller. Beside them run short
    // passes that try each state's moves best first, each with other noise in its order and a
    // node cap from the series of `luby`, to find wins that the generated order reaches late;
    // they try the same moves, so one that runs out of states is a proof as well.
    const std::size_t reorderedBytes = limits.maxMemoryBytes / kReorderedMemoryDivisor;
    const bool relax = drawCount == 3;
    const auto relaxationBytes =
        relax ? static_cast<std::size_t>(static_cast<double>(limits.maxMemoryBytes - reorderedBytes) * kRelaxationMemoryShare) : 0;
    // Made after the first reordered pass, which decides most deals by itself.
    std::unique_ptr<DepthFirstSearch> full;
    std::unique_ptr<DepthFirstSearch> relaxation;

    std::uint64_t spent = 0;     // nodes of every search so far
    std::uint64_t reorderedSpent = 0;
    Clock::duration reorderedTime{};
    std::size_t relaxationStates = 0;
    // Memory of the searches alive together, at its largest.
    auto notePeak = [&](std::size_t others) {
        const std::size_t alive = (full ? full->getPeakBytes() : 0) + (relaxation ? relaxation->getPeakBytes() : 0) + others;
        result.peakBytes = std::max(result.peakBytes, alive);
    };
    auto done = [&](Verdict verdict, const char* reason) {
        notePeak(0);
        result.verdict = verdict;
        result.stopReason = reason;
        result.nodes = spent;
        result.states = std::max({result.states, full ? full->getStates() : std::size_t{0}, relaxationStates,
                                  relaxation ? relaxation->getStates() : std::size_t{0}});
        result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return result;
    };
    auto won = [&](const DepthFirstSearch& search) {
        result.moves = search.getMoves();
        return done(Verdict::Solvable, "");
    };
    const std::uint64_t nodeLimit = limits.maxNodes;
    auto left = [&] { return nodeLimit == 0 ? std::uint64_t{0} : nodeLimit - std::min(nodeLimit, spent); };
    // Runs a search for up to `slice` nodes (within the node limit); counts what it used.
    auto turn = [&](DepthFirstSearch& search, std::uint64_t slice) {
        if (nodeLimit != 0) slice = std::min(slice, left());
        if (nodeLimit != 0 && slice == 0) return search.getStatus();
        const std::uint64_t before = search.getNodes();
        const auto status = search.run(slice, until);
        spent += search.getNodes() - before;
        return status;
    };
    bool reordering = true;
    // Memory given up by the searches that ended goes to the full pass.
    auto fullBudget = [&] {
        return limits.maxMemoryBytes - (reordering ? reorderedBytes : 0) - (relaxation ? relaxationBytes : 0);
    };
    auto rebudget = [&] {
        if (full) full->raiseMemoryBudget(fullBudget());
    };
    auto startSearches = [&] {
        if (full) return;
        if (relax) relaxation = std::make_unique<DepthFirstSearch>(position, 1, relaxationBytes, 0);
        full = std::make_unique<DepthFirstSearch>(position, drawCount, fullBudget(), 0);
    };
    // One turn of the draw-1 relaxation; true when it proved the position lost.
    auto relaxationTurn = [&](std::uint64_t slice) {
        if (!relaxation) return false;
        const auto status = turn(*relaxation, slice);
        if (status == Status::Exhausted) return true;
        if (status == Status::Won || status == Status::Full) {
            // No word on draw-3: its memory goes to the full pass.
            notePeak(0);
            relaxationStates = relaxation->getStates();
            relaxation.reset();
            rebudget();
        }
        return false;
    };
    auto outOfBudget = [&] { return (timed && Clock::now() > serialEnd) || (nodeLimit != 0 && spent >= nodeLimit); };
    auto budgetReason = [&] { return nodeLimit != 0 && spent >= nodeLimit ? "nodes" : "time"; };

    const auto reorderedNodes = static_cast<std::uint64_t>(static_cast<double>(nodeLimit) * kReorderedShare);
    const auto reorderedTimeShare = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(limits.maxSeconds * kReorderedShare));
    for (std::uint64_t seed = 1;; ++seed) {
        if (outOfBudget()) break;
        std::uint64_t slice = kSliceNodes;
        if (reordering) {
            const std::uint64_t cap = kFirstReorderedNodes * luby(seed);
            if ((nodeLimit != 0 && reorderedSpent + cap > reorderedNodes) ||
                (timed && reorderedTime >= reorderedTimeShare) || (!timed && nodeLimit == 0)) {
                reordering = false;
                rebudget();
            } else {
                const auto passStart = Clock::now();
                DepthFirstSearch pass(position, drawCount, reorderedBytes, seed);
                const auto status = turn(pass, cap);
                reorderedSpent += pass.getNodes();
                reorderedTime += Clock::now() - passStart;
                notePeak(pass.getPeakBytes());
                result.states = std::max(result.states, pass.getStates());
                if (status == Status::Won) return won(pass);
                if (status == Status::Exhausted) return done(Verdict::Unsolvable, "");
                if (status == Status::Full) {
                    reordering = false;
                    rebudget();
                }
                // The other searches get as many nodes as this pass took.
                slice = std::max<std::uint64_t>(pass.getNodes(), 1);
            }
        }
        startSearches();
        if (relaxationTurn(relax ? slice / 2 + 1 : slice)) return done(Verdict::Unsolvable, "");
        if (full->getStatus() == Status::Running) {
            const auto status = turn(*full, relaxation ? slice / 2 + 1 : slice);
            if (status == Status::Won) return won(*full);
            if (status == Status::Exhausted) return done(Verdict::Unsolvable, "");
        }
        if (full->getStatus() == Status::Full && !relaxation) {
            if (parallel) break;
            return done(Verdict::Undecided, "memory");
        }
    }
    if (!parallel || Clock::now() > deadline) return done(Verdict::Undecided, budgetReason());
    notePeak(0);
    result.nodes = spent;
    result.states = std::max({result.states, full ? full->getStates() : std::size_t{0}, relaxationStates,
                              relaxation ? relaxation->getStates() : std::size_t{0}});
    // A relaxation that ended here without a proof would end the same way there.
    const bool relaxationAlive = relaxation != nullptr;
    full.reset();
    relaxation.reset();
    ParallelSearch::run(position, drawCount, relaxationAlive, limits.threads, limits.maxMemoryBytes, deadline, result);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace solver
