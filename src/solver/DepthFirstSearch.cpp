// Depth-first search over exact state keys; see KlondikeState.cpp for the sound reductions.
// Every move the search leaves out is proved not to lose a win, so an exhausted search proves
// the position cannot be won. The state table may forget keys when its memory is used up
// (StateTable.h): a forgotten state is only searched again, and the path's own keys keep the
// search from going round a cycle.
#include "solver/DepthFirstSearch.h"

#include "solver/StateValue.h"

#include <algorithm>
#include <bit>

namespace solver {
namespace {

// The state after a move or pair and the safe moves home that follow it; appends its moves.
KlondikeState play(const KlondikeState& state, const MoveChoice& choice, int drawCount,
                   std::vector<SolverMove>* played) {
    KlondikeState child = state;
    child.play(choice, drawCount, played);
    return child;
}

// The value by which a search that reorders tries the move to `child`: higher first. `noise`,
// when not 0, steps on and adds a little of its own.
std::int16_t orderValue(const KlondikeState& child, const MoveChoice& choice, std::uint64_t& noise) {
    int value = stateValue(child);
    for (int i = 0; i < choice.count; ++i) value -= choice.moves[i].taps;
    if (noise != 0) {
        noise ^= noise << 13;
        noise ^= noise >> 7;
        noise ^= noise << 17;
        value += static_cast<int>(noise % 101);
    }
    return static_cast<std::int16_t>(std::clamp(value, -32000, 32000));
}

} // namespace

DepthFirstSearch::DepthFirstSearch(const Position& position, int draw, std::size_t memoryBytes,
                                   std::uint64_t orderSeed)
    : drawCount(draw), noise(orderSeed <= 1 ? 0 : orderSeed * 0x9E3779B97F4A7C15ull | 1),
      reorder(orderSeed != 0), start(KlondikeState::fromPosition(position)),
      ownTable(std::make_unique<StateTable>(memoryBytes)) {
    begin();
}

DepthFirstSearch::DepthFirstSearch(const Position& position, int draw, SharedStateTable& table,
                                   std::uint64_t orderSeed, WorkQueue* workQueue, std::vector<MoveChoice> prefix)
    : drawCount(draw), noise(orderSeed <= 1 ? 0 : orderSeed * 0x9E3779B97F4A7C15ull | 1),
      reorder(orderSeed != 0), start(KlondikeState::fromPosition(position)), sharedTable(&table),
      queue(workQueue), line(std::move(prefix)), lineBase(line.size()) {}

DepthFirstSearch::DepthFirstSearch(const Position& position, int draw, SharedStateTable& table,
                                   std::uint64_t orderSeed, WorkQueue* workQueue)
    : DepthFirstSearch(position, draw, table, orderSeed, workQueue, std::vector<MoveChoice>{}) {
    begin();
}

DepthFirstSearch::DepthFirstSearch(const Position& position, int draw, SharedStateTable& table,
                                   std::uint64_t orderSeed, WorkQueue* workQueue, HandedState&& root)
    : DepthFirstSearch(position, draw, table, orderSeed, workQueue, std::move(root.line)) {
    // The giver took the state in the table for this search and checked that it is not won.
    expand(root.state, root.state.key(drawCount));
    nodes = 1;
}

void DepthFirstSearch::begin() {
    KlondikeState root = start;
    root.autoPlay(drawCount, nullptr);
    if (root.isTriviallyWon()) {
        recordWin(nullptr);
        return;
    }
    if (root.isLocked()) {
        nodes = 1;
        status = Status::Exhausted;
        return;
    }
    // With a shared table another search may have taken the root already; every search still
    // starts from it.
    const StateKey key = root.key(drawCount);
    insert(key);
    expand(root, key);
    nodes = 1;
}

void DepthFirstSearch::expand(const KlondikeState& state, const StateKey& key) {
    path.push(key);
    // The state with the waste turned over, which taps alone lead to, is taken as well: it is no
    // nearer a win than this one (KlondikeState.cpp). Its bucket loads while the children are made.
    StateKey turnedOver;
    const bool covers = drawCount == 3 && state.turnedOverKey(key, turnedOver);
    if (covers) prefetch(turnedOver);
    const auto begin = static_cast<std::uint32_t>(moves.size());
    state.generateMoves(drawCount, moves);
    const auto end = static_cast<std::uint32_t>(moves.size());
    for (std::uint32_t i = begin; i < end; ++i) {
        children.push_back(play(state, moves[i], drawCount, nullptr));
        childKeys.push_back(children.back().key(drawCount));
        prefetch(childKeys.back());
    }
    if (covers) insert(turnedOver);
    if (reorder) orderByValue(begin, end);
    // Children already taken for expansion, or on the path, are left out now, while their
    // buckets load together, rather than one by one when the search comes to them. That is the
    // test the visit makes (run), made earlier: a key held now belongs to a state that was taken
    // for expansion, so passing it by is sound whether or not it is still held at the visit, and
    // the path is the same at every visit of these children as now.
    std::uint32_t kept = begin;
    for (std::uint32_t i = begin; i < end; ++i) {
        if (!children[i].isTriviallyWon() &&
            (path.contains(childKeys[i]) || (ownTable ? ownTable->contains(childKeys[i]) : sharedTable->contains(childKeys[i])))) {
            continue;
        }
        if (kept != i) {
            moves[kept] = moves[i];
            children[kept] = children[i];
            childKeys[kept] = childKeys[i];
        }
        ++kept;
    }
    moves.resize(kept);
    children.resize(kept);
    childKeys.resize(kept);
    stack.push_back(Frame{begin, kept, begin, nodes});
}

void DepthFirstSearch::orderByValue(std::uint32_t begin, std::uint32_t end) {
    // Best first; the order only changes which win is found first, never which states can be
    // reached. The moves, children and keys are sorted together through their indices.
    order.clear();
    for (std::uint32_t i = begin; i < end; ++i) {
        moves[i].first().priority = orderValue(children[i], moves[i], noise);
        order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return moves[a].first().priority > moves[b].first().priority;
    });
    sortedMoves.clear();
    sortedChildren.clear();
    sortedKeys.clear();
    for (const std::uint32_t i : order) {
        sortedMoves.push_back(moves[i]);
        sortedChildren.push_back(children[i]);
        sortedKeys.push_back(childKeys[i]);
    }
    std::copy(sortedMoves.begin(), sortedMoves.end(), moves.begin() + begin);
    std::copy(sortedChildren.begin(), sortedChildren.end(), children.begin() + begin);
    std::copy(sortedKeys.begin(), sortedKeys.end(), childKeys.begin() + begin);
}

void DepthFirstSearch::retreat() {
    const Frame& frame = stack.back();
    // The size class of the search below, which the table keeps the longest. A leaf's is 0.
    const std::uint64_t below = nodes - frame.nodesBefore;
    if (below > 0) {
        const int work = std::bit_width(below);
        if (ownTable) {
            ownTable->noteWork(path.top(), work);
        } else {
            sharedTable->noteWork(path.top(), work);
        }
    }
    moves.resize(frame.movesBegin);
    children.resize(frame.movesBegin);
    childKeys.resize(frame.movesBegin);
    stack.pop_back();
    path.pop();
    if (line.size() > lineBase) line.pop_back();
}

void DepthFirstSearch::recordWin(const MoveChoice* last) {
    // Plays the path again from the start with every move recorded, then the finish.
    std::vector<SolverMove> path;
    KlondikeState state = start;
    state.autoPlay(drawCount, &path);
    for (const MoveChoice& choice : line) state = play(state, choice, drawCount, &path);
    if (last) state = play(state, *last, drawCount, &path);
    state.finish(path);
    wonMoves = std::move(path);
    status = Status::Won;
}

void DepthFirstSearch::handOver() {
    constexpr int kMaxLooks = 64;
    int looks = 0;
    for (std::size_t depth = 0; depth < stack.size() && looks < kMaxLooks; ++depth) {
        Frame& frame = stack[depth];
        while (frame.next < frame.movesEnd && looks++ < kMaxLooks) {
            const std::uint32_t index = frame.movesEnd - 1;
            if (children[index].isTriviallyWon()) break; // this search plays it when it comes to it
            const auto inserted = sharedTable->insert(childKeys[index]);
            // Taken by another search, or on this one's path: this one would pass it by anyway.
            --frame.movesEnd;
            if (inserted == StateTable::InsertResult::AlreadyPresent || path.contains(childKeys[index])) continue;
            HandedState handed{children[index], {}};
            handed.line.assign(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(lineBase + depth));
            handed.line.push_back(moves[index]);
            queue->give(std::move(handed));
            return;
        }
    }
}

void DepthFirstSearch::notePeakStack() {
    const std::size_t bytes = stack.capacity() * sizeof(Frame) + moves.capacity() * sizeof(MoveChoice) +
                              children.capacity() * sizeof(KlondikeState) +
                              childKeys.capacity() * sizeof(StateKey) + line.capacity() * sizeof(MoveChoice) +
                              path.capacityBytes();
    peakStackBytes = std::max(peakStackBytes, bytes);
}

DepthFirstSearch::Status DepthFirstSearch::run(std::uint64_t nodeCap, const Clock::time_point* deadline,
                                               const std::atomic<bool>* stop) {
    if (status != Status::Running) return status;
    const std::uint64_t stopAt = nodeCap == 0 ? 0 : nodes + nodeCap;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.movesEnd) {
            retreat();
            continue;
        }
        const std::uint32_t index = frame.next++;
        if (children[index].isTriviallyWon()) {
            recordWin(&moves[index]);
            return status;
        }
        // (States on the path were left out when the frame was made: the path is the same now.)
        if (insert(childKeys[index]) == StateTable::InsertResult::AlreadyPresent) continue;
        ++nodes;
        line.push_back(moves[index]);
        const KlondikeState child = children[index];
        const StateKey key = childKeys[index];
        expand(child, key);
        if (queue && (nodes & 255) == 0 && queue->isHungry()) handOver();
        if ((nodes & 4095) == 0) {
            notePeakStack();
            if (deadline && Clock::now() > *deadline) return status;
            if (stop && stop->load(std::memory_order_relaxed)) return status;
        }
        if (stopAt != 0 && nodes >= stopAt) return status;
    }
    notePeakStack();
    return status = Status::Exhausted;
}

} // namespace solver
