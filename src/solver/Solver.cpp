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

// A state on the search path. Its children were made when it was reached; `next` is the next
// one to visit.
struct Frame {
    std::uint32_t movesBegin = 0;
    std::uint32_t movesEnd = 0;
    std::uint32_t next = 0;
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

// The state after a move or pair and the safe moves home that follow it; appends its moves.
KlondikeState play(const KlondikeState& state, const MoveChoice& choice, int drawCount,
                   std::vector<SolverMove>* played) {
    KlondikeState child = state;
    child.apply(choice.first);
    if (played) played->push_back(choice.first);
    if (choice.paired) {
        child.apply(choice.second);
        if (played) played->push_back(choice.second);
    }
    child.autoPlay(drawCount, played);
    return child;
}

// Searches until a win, the end of the state space or the end of the budget; sets the verdict,
// the figures and, when solvable, the moves.
void search(const Position& position, int drawCount, const PassLimits& limits, SolveResult& result) {
    StateTable table(limits.maxMemoryBytes);
    std::vector<Frame> stack;
    // The moves of every state on the path still to try, with the states they lead to and
    // their keys, made when the state was reached so that the table slots are loaded early.
    std::vector<MoveChoice> moves;
    std::vector<KlondikeState> children;
    std::vector<StateKey> childKeys;
    // The move or pair that led to each state on the path after the root.
    std::vector<MoveChoice> line;
    std::size_t peakStackBytes = 0;
    std::uint64_t nodes = 0;
    std::uint64_t noise = limits.orderSeed == 1 ? 0 : limits.orderSeed * 0x9E3779B97F4A7C15ull | 1;

    const KlondikeState start = KlondikeState::fromPosition(position);
    auto finish = [&](Verdict verdict, const char* reason) {
        result.verdict = verdict;
        result.stopReason = reason;
        result.nodes += nodes;
        result.states = std::max(result.states, table.size());
        result.peakBytes = std::max(result.peakBytes, table.getPeakBytes() + peakStackBytes);
    };
    // Plays the path again from the start with every move recorded, then the finish.
    auto finishWon = [&](const MoveChoice* last) {
        std::vector<SolverMove> path;
        KlondikeState state = start;
        state.autoPlay(drawCount, &path);
        for (const MoveChoice& choice : line) state = play(state, choice, drawCount, &path);
        if (last) state = play(state, *last, drawCount, &path);
        state.finish(path);
        result.moves = std::move(path);
        finish(Verdict::Solvable, "");
    };
    auto expand = [&](const KlondikeState& state) {
        const auto begin = static_cast<std::uint32_t>(moves.size());
        state.generateMoves(drawCount, moves);
        const auto end = static_cast<std::uint32_t>(moves.size());
        if (limits.orderSeed != 0) reorder(state, drawCount, noise, moves, begin, end);
        for (std::uint32_t i = begin; i < end; ++i) {
            children.push_back(play(state, moves[i], drawCount, nullptr));
            childKeys.push_back(children.back().key(drawCount));
            table.prefetch(childKeys.back());
        }
        stack.push_back(Frame{begin, end, begin});
    };

    KlondikeState root = start;
    root.autoPlay(drawCount, nullptr);
    if (root.isTriviallyWon()) return finishWon(nullptr);
    table.insert(root.key(drawCount));
    expand(root);
    nodes = 1;

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.movesEnd) {
            moves.resize(frame.movesBegin);
            children.resize(frame.movesBegin);
            childKeys.resize(frame.movesBegin);
            stack.pop_back();
            if (!line.empty()) line.pop_back();
            continue;
        }
        const std::uint32_t index = frame.next++;
        if (children[index].isTriviallyWon()) return finishWon(&moves[index]);
        const auto inserted = table.insert(childKeys[index]);
        if (inserted == StateTable::InsertResult::AlreadyPresent) continue;
        if (inserted == StateTable::InsertResult::Full) return finish(Verdict::Undecided, "memory");
        ++nodes;
        if (limits.maxNodes != 0 && nodes >= limits.maxNodes) {
            return finish(Verdict::Undecided, "nodes");
        }
        if ((nodes & 4095) == 0) {
            const std::size_t stackBytes = stack.capacity() * sizeof(Frame) +
                                           moves.capacity() * sizeof(MoveChoice) +
                                           children.capacity() * sizeof(KlondikeState) +
                                           childKeys.capacity() * sizeof(StateKey) +
                                           line.capacity() * sizeof(MoveChoice);
            peakStackBytes = std::max(peakStackBytes, stackBytes);
            if (limits.hasDeadline && Clock::now() > limits.deadline) {
                return finish(Verdict::Undecided, "time");
            }
        }
        line.push_back(moves[index]);
        const KlondikeState child = children[index];
        expand(child);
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
