// Depth-first search with an exact visited set; see KlondikeState.cpp for the sound reductions.
// Every move the search leaves out is proved not to lose a win, so an exhausted search proves
// the position cannot be won.
#include "solver/Solver.h"

#include "solver/KlondikeState.h"
#include "solver/StateTable.h"

#include <algorithm>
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
    // 0: the moves in their generated order. Otherwise the moves of each state are tried by the
    // value of the state they lead to, plus a noise that this seed varies from pass to pass.
    std::uint64_t orderSeed = 0;
};

// Share of the time (or node) budget for the passes that only reorder the moves.
constexpr double kReorderedShare = 0.2;
constexpr std::uint64_t kFirstReorderedNodes = 10000;

// The restart series 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ...: the cap of pass `i` (from 1), in units.
std::uint64_t luby(std::uint64_t i) {
    for (;;) {
        std::uint64_t k = 1;
        while ((std::uint64_t{1} << k) - 1 < i) ++k;
        if (i == (std::uint64_t{1} << k) - 1) return std::uint64_t{1} << (k - 1);
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
}

// How promising a state looks: cards home and face-down cards turned count most.
int stateValue(const KlondikeState& state) {
    int value = 0;
    for (int suit = 0; suit < 4; ++suit) value += 20 * state.getFoundationCount(suit);
    for (int c = 0; c < kColumnCount; ++c) {
        value -= 30 * state.getFaceDownCount(c);
        if (state.getColumnSize(c) == 0) value += 5;
    }
    return value - 2 * state.getTalonSize();
}

// Sorts moves[begin, end) by the value of the state each leads to, best first. The order only
// changes which win is found first, never which states can be reached.
void reorder(const KlondikeState& state, int drawCount, std::uint64_t& noise,
             std::vector<MoveChoice>& moves, std::uint32_t begin, std::uint32_t end) {
    for (std::uint32_t i = begin; i < end; ++i) {
        MoveChoice& choice = moves[i];
        KlondikeState child = state;
        child.apply(choice.first);
        if (choice.paired) child.apply(choice.second);
        child.autoPlay(drawCount, nullptr);
        int value = stateValue(child) - choice.first.taps - choice.second.taps;
        if (noise != 0) {
            noise ^= noise << 13;
            noise ^= noise >> 7;
            noise ^= noise << 17;
            value += static_cast<int>(noise % 101);
        }
        choice.first.priority = static_cast<std::int16_t>(std::clamp(value, -32000, 32000));
    }
    std::stable_sort(moves.begin() + begin, moves.begin() + end,
                     [](const MoveChoice& a, const MoveChoice& b) { return a.first.priority > b.first.priority; });
}

// Searches until a win, the end of the state space or the end of the budget; sets the verdict,
// the figures and, when solvable, the moves.
void search(const Position& position, int drawCount, const PassLimits& limits, SolveResult& result) {
    StateTable table(limits.maxMemoryBytes);
    std::vector<Frame> stack;
    std::vector<MoveChoice> moves;
    std::vector<SolverMove> path;
    std::size_t peakStackBytes = 0;
    std::uint64_t nodes = 0;
    std::uint64_t noise = limits.orderSeed == 1 ? 0 : limits.orderSeed * 0x9E3779B97F4A7C15ull | 1;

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
    if (limits.orderSeed != 0) reorder(root, drawCount, noise, moves, 0, static_cast<std::uint32_t>(moves.size()));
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
        if (limits.orderSeed != 0) {
            reorder(child, drawCount, noise, moves, movesBegin, static_cast<std::uint32_t>(moves.size()));
        }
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

    // First a few capped passes that try the moves best first, each with other noise in its
    // order and a node cap from the series of `luby`, to find wins that the generated order reaches
    // late. They try the same moves as the full pass, so one that runs out of states is a proof
    // as well. Then the full pass with the rest of the budget.
    PassLimits pass;
    pass.maxMemoryBytes = limits.maxMemoryBytes;
    pass.hasDeadline = timed;
    if (timed) pass.deadline = secondsFromStart(limits.maxSeconds * kReorderedShare);
    const auto reorderedNodes = static_cast<std::uint64_t>(static_cast<double>(limits.maxNodes) * kReorderedShare);
    for (std::uint64_t seed = 1; timed || limits.maxNodes != 0; ++seed) {
        const std::uint64_t cap = kFirstReorderedNodes * luby(seed);
        if (limits.maxNodes != 0 && result.nodes + cap > reorderedNodes) break;
        if (timed && Clock::now() >= pass.deadline) break;
        pass.orderSeed = seed;
        pass.maxNodes = cap;
        search(position, drawCount, pass, result);
        if (result.verdict != Verdict::Undecided) break;
        if (result.stopReason != "nodes") break;
    }
    if (result.verdict == Verdict::Undecided) {
        pass.orderSeed = 0;
        if (timed) pass.deadline = secondsFromStart(limits.maxSeconds);
        pass.maxNodes = limits.maxNodes == 0 ? 0 : std::max<std::uint64_t>(limits.maxNodes - result.nodes, 1);
        search(position, drawCount, pass, result);
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace solver
