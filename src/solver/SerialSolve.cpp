// The turns of one thread's searches and what their outcomes prove.
#include "solver/SerialSolve.h"

#include <algorithm>
#include <chrono>

namespace solver {
namespace {

// Share of the time (or node) budget for the passes that only reorder the moves.
constexpr double kReorderedShare = 0.2;
constexpr std::uint64_t kFirstReorderedNodes = 10000;
// States a search expands in one turn once the reordered passes are over.
constexpr std::uint64_t kSliceNodes = std::uint64_t{1} << 18;
// The rollouts' share of the time (or node) budget, and the states they make in a turn for each
// state the other searches expand in theirs (a rollout's state costs a few times less: no table).
constexpr double kRolloutShare = 0.2;
constexpr std::uint64_t kRolloutNodesPerSlice = 4;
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

SerialSolve::SerialSolve(const Position& p, int draw, const SolverLimits& l, const Clock::time_point* stopAt)
    : position(p), drawCount(draw), limits(l), until(stopAt), relax(draw == 3),
      reorderedBytes(l.maxMemoryBytes / kReorderedMemoryDivisor) {
    if (relax) {
        relaxationBytes = static_cast<std::size_t>(static_cast<double>(l.maxMemoryBytes - reorderedBytes) *
                                                   kRelaxationMemoryShare);
    }
}

void SerialSolve::run(SolveResult& result) {
    // The full pass tries the moves in their generated order until it wins or runs out of
    // states. In draw-3 a draw-1 search of the same position takes turns with it: draw-1 can
    // bring up any talon card that draw-3 can, so a draw-1 position that cannot be won proves
    // the draw-3 one lost, and a draw-1 proof is often far smaller. Beside them run short
    // passes that try each state's moves best first, each with other noise in its order and a
    // node cap from the series of `luby`, to find wins that the generated order reaches late;
    // they try the same moves, so one that runs out of states is a proof as well. Rollouts
    // (RolloutSearch) take turns too while they are within their share of the budget: they
    // find many of the wins that every order of the passes reaches late.
    for (std::uint64_t seed = 1; !outOfBudget(); ++seed) {
        std::uint64_t slice = kSliceNodes;
        if (reordering && reorderedTurn(seed, slice, result)) return;
        startSearches();
        if (rolloutTurn(slice * kRolloutNodesPerSlice, result)) return finish(Verdict::Solvable, "", result);
        if (relaxationTurn(relax ? slice / 2 + 1 : slice, result)) return finish(Verdict::Unsolvable, "", result);
        if (full->getStatus() == Status::Running) {
            const auto status = turn(*full, relaxation ? slice / 2 + 1 : slice);
            if (status == Status::Won) {
                result.moves = full->getMoves();
                return finish(Verdict::Solvable, "", result);
            }
            if (status == Status::Exhausted) return finish(Verdict::Unsolvable, "", result);
        }
    }
    finish(Verdict::Undecided, limits.maxNodes != 0 && spent >= limits.maxNodes ? "nodes" : "time", result);
}

SerialSolve::Status SerialSolve::turn(DepthFirstSearch& search, std::uint64_t slice) {
    if (limits.maxNodes != 0) {
        const std::uint64_t left = limits.maxNodes - std::min(limits.maxNodes, spent);
        if (left == 0) return search.getStatus();
        slice = std::min(slice, left);
    }
    const std::uint64_t before = search.getNodes();
    const auto status = search.run(slice, until);
    spent += search.getNodes() - before;
    return status;
}

bool SerialSolve::reorderedTurn(std::uint64_t seed, std::uint64_t& slice, SolveResult& result) {
    const std::uint64_t cap = kFirstReorderedNodes * luby(seed);
    const auto nodeShare = static_cast<std::uint64_t>(static_cast<double>(limits.maxNodes) * kReorderedShare);
    const auto timeShare = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(limits.maxSeconds * kReorderedShare));
    if ((limits.maxNodes != 0 && reorderedSpent + cap > nodeShare) || (until && reorderedTime >= timeShare) ||
        (!until && limits.maxNodes == 0)) {
        reordering = false;
        if (full) full->raiseMemoryBudget(fullBudget());
        return false;
    }
    const auto passStart = Clock::now();
    DepthFirstSearch pass(position, drawCount, reorderedBytes, seed);
    const auto status = turn(pass, cap);
    reorderedSpent += pass.getNodes();
    reorderedTime += Clock::now() - passStart;
    notePeak(pass.getPeakBytes(), result);
    result.states = std::max(result.states, pass.getStates());
    if (status == Status::Won) {
        result.moves = pass.getMoves();
        finish(Verdict::Solvable, "", result);
        return true;
    }
    if (status == Status::Exhausted) {
        finish(Verdict::Unsolvable, "", result);
        return true;
    }
    // The other searches get as many nodes as this pass took.
    slice = std::max<std::uint64_t>(pass.getNodes(), 1);
    return false;
}

bool SerialSolve::rolloutTurn(std::uint64_t slice, SolveResult& result) {
    const auto nodeShare = static_cast<std::uint64_t>(static_cast<double>(limits.maxNodes) * kRolloutShare);
    const auto timeShare = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(limits.maxSeconds * kRolloutShare));
    if ((limits.maxNodes != 0 && rollouts->getNodes() >= nodeShare) || (until && rolloutTime >= timeShare) ||
        (!until && limits.maxNodes == 0)) {
        return false;
    }
    if (limits.maxNodes != 0) {
        slice = std::min({slice, nodeShare - rollouts->getNodes(), limits.maxNodes - std::min(limits.maxNodes, spent)});
        if (slice == 0) return false;
    }
    const auto turnStart = Clock::now();
    const std::uint64_t before = rollouts->getNodes();
    const auto status = rollouts->run(slice, until);
    spent += rollouts->getNodes() - before;
    rolloutTime += Clock::now() - turnStart;
    if (status != Status::Won) return false;
    result.moves = rollouts->getMoves();
    return true;
}

bool SerialSolve::relaxationTurn(std::uint64_t slice, SolveResult& result) {
    if (!relaxation) return false;
    const auto status = turn(*relaxation, slice);
    if (status == Status::Exhausted) return true;
    if (status == Status::Won) {
        // No word on draw-3: its memory goes to the full pass.
        notePeak(0, result);
        relaxationStates = relaxation->getStates();
        relaxationForgotten = relaxation->getForgotten();
        relaxation.reset();
        full->raiseMemoryBudget(fullBudget());
    }
    return false;
}

void SerialSolve::startSearches() {
    if (full) return;
    rollouts = std::make_unique<RolloutSearch>(position, drawCount, 1);
    if (relax) relaxation = std::make_unique<DepthFirstSearch>(position, 1, relaxationBytes, 0);
    full = std::make_unique<DepthFirstSearch>(position, drawCount, fullBudget(), 0);
}

std::size_t SerialSolve::fullBudget() const {
    return limits.maxMemoryBytes - (reordering ? reorderedBytes : 0) - (relaxation ? relaxationBytes : 0);
}

void SerialSolve::notePeak(std::size_t others, SolveResult& result) const {
    // The searches alive together.
    const std::size_t alive =
        (full ? full->getPeakBytes() : 0) + (relaxation ? relaxation->getPeakBytes() : 0) + others;
    result.peakBytes = std::max(result.peakBytes, alive);
}

void SerialSolve::finish(Verdict verdict, const char* reason, SolveResult& result) const {
    notePeak(0, result);
    result.verdict = verdict;
    result.stopReason = reason;
    result.nodes = spent;
    result.states = std::max({result.states, full ? full->getStates() : std::size_t{0}, relaxationStates,
                              relaxation ? relaxation->getStates() : std::size_t{0}});
    result.forgotten = relaxationForgotten + (full ? full->getForgotten() : 0) +
                       (relaxation ? relaxation->getForgotten() : 0);
}

bool SerialSolve::outOfBudget() const {
    return (until && Clock::now() > *until) || (limits.maxNodes != 0 && spent >= limits.maxNodes);
}

} // namespace solver
