// Depth-first search with an exact visited set; see KlondikeState.cpp for the sound reductions.
// Every move the search leaves out is proved not to lose a win, so an exhausted search proves
// the position cannot be won.
#include "solver/Solver.h"

#include "solver/KlondikeState.h"
#include "solver/StateTable.h"

#include <chrono>

namespace solver {
namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    KlondikeState state;
    std::uint32_t movesBegin = 0;
    std::uint32_t movesEnd = 0;
    std::uint32_t next = 0;
    std::uint32_t pathBegin = 0; // where the moves that led here start in the path
};

struct PassLimits {
    std::uint64_t maxNodes = 0; // 0: none
    Clock::time_point deadline;
    bool hasDeadline = false;
    std::size_t maxMemoryBytes = 0;
};

// Searches until a win, the end of the state space or the end of the budget; sets the verdict,
// the figures and, when solvable, the moves.
void search(const Position& position, int drawCount, const PassLimits& limits, SolveResult& result) {
    StateTable table(limits.maxMemoryBytes);
    std::vector<Frame> stack;
    std::vector<MoveChoice> moves;
    std::vector<SolverMove> path;
    std::size_t peakStackBytes = 0;
    std::uint64_t nodes = 0;

    auto finish = [&](Verdict verdict, const char* reason) {
        result.verdict = verdict;
        result.stopReason = reason;
        result.nodes += nodes;
        result.states = std::max(result.states, table.size());
        result.peakBytes = std::max(result.peakBytes, table.getPeakBytes() + peakStackBytes);
        if (verdict == Verdict::Solvable) result.moves = path;
    };

    KlondikeState root = KlondikeState::fromPosition(position);
    root.autoPlay(drawCount, &path);
    if (root.isTriviallyWon()) {
        root.finish(path);
        return finish(Verdict::Solvable, "");
    }
    table.insert(root.key(drawCount));
    root.generateMoves(drawCount, moves);
    stack.push_back(Frame{root, 0, static_cast<std::uint32_t>(moves.size()), 0,
                          static_cast<std::uint32_t>(path.size())});
    nodes = 1;

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.movesEnd) {
            moves.resize(frame.movesBegin);
            path.resize(frame.pathBegin);
            stack.pop_back();
            continue;
        }
        const MoveChoice choice = moves[frame.next++];
        KlondikeState child = frame.state;
        const auto pathMark = static_cast<std::uint32_t>(path.size());
        child.apply(choice.first);
        path.push_back(choice.first);
        if (choice.paired) {
            child.apply(choice.second);
            path.push_back(choice.second);
        }
        child.autoPlay(drawCount, &path);
        if (child.isTriviallyWon()) {
            child.finish(path);
            return finish(Verdict::Solvable, "");
        }
        const auto inserted = table.insert(child.key(drawCount));
        if (inserted == StateTable::InsertResult::AlreadyPresent) {
            path.resize(pathMark);
            continue;
        }
        if (inserted == StateTable::InsertResult::Full) return finish(Verdict::Undecided, "memory");
        ++nodes;
        if (limits.maxNodes != 0 && nodes >= limits.maxNodes) {
            return finish(Verdict::Undecided, "nodes");
        }
        if ((nodes & 4095) == 0) {
            const std::size_t stackBytes = stack.capacity() * sizeof(Frame) +
                                           moves.capacity() * sizeof(MoveChoice) +
                                           path.capacity() * sizeof(SolverMove);
            peakStackBytes = std::max(peakStackBytes, stackBytes);
            if (limits.hasDeadline && Clock::now() > limits.deadline) {
                return finish(Verdict::Undecided, "time");
            }
        }
        const auto movesBegin = static_cast<std::uint32_t>(moves.size());
        child.generateMoves(drawCount, moves);
        stack.push_back(Frame{child, movesBegin, static_cast<std::uint32_t>(moves.size()),
                              movesBegin, pathMark});
    }
    finish(Verdict::Unsolvable, "");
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
    auto secondsFromStart = [start](double seconds) {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };

    PassLimits pass;
    pass.maxMemoryBytes = limits.maxMemoryBytes;
    pass.hasDeadline = timed;
    if (timed) pass.deadline = secondsFromStart(limits.maxSeconds);
    pass.maxNodes = limits.maxNodes;
    search(position, drawCount, pass, result);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace solver
