// Nested rollouts of one level: each step of an attempt tries every move, plays on greedily from
// the state it leads to, and keeps the move whose walk reached the highest value. The walks'
// noise makes each attempt another one; a walk that ends in a won state ends the search.
#include "solver/RolloutSearch.h"

#include "solver/StateValue.h"

#include <algorithm>

namespace solver {
namespace {

// An attempt, or a walk, stops after this many choices: a win takes about a hundred.
constexpr int kMaxChoices = 400;
// The noise added to a state's value, in [0, kNoise]: up to a face-down card turned, or a card
// and a half home.
constexpr int kNoise = 30;
constexpr int kNoValue = -1000000;

// The child of highest score among those offered so far; the first of equals.
struct BestChild {
    int score = kNoValue;
    std::size_t index = 0;
    KlondikeState state;
    StateKey key;

    void offer(int candidate, std::size_t i, const KlondikeState& child, const StateKey& childKey) {
        if (candidate <= score) return;
        score = candidate;
        index = i;
        state = child;
        key = childKey;
    }
    bool found() const { return score != kNoValue; }
};

} // namespace

RolloutSearch::RolloutSearch(const Position& position, int draw, std::uint64_t seed)
    : drawCount(draw), noise(seed * 0x9E3779B97F4A7C15ull | 1), start(KlondikeState::fromPosition(position)),
      root(start) {
    root.autoPlay(drawCount, nullptr);
    if (root.isTriviallyWon()) {
        recordWin({});
        return;
    }
    restart();
}

void RolloutSearch::restart() {
    while (seen.size() > 0) seen.pop();
    line.clear();
    current = root;
    seen.push(root.key(drawCount));
    ++attempts;
}

bool RolloutSearch::makeNewChild(const KlondikeState& state, const MoveChoice& choice, KlondikeState& child,
                                 StateKey& key) {
    child = state;
    child.play(choice, drawCount, nullptr);
    ++nodes;
    key = child.key(drawCount);
    return !seen.contains(key);
}

int RolloutSearch::noisyValue(const KlondikeState& state) {
    noise ^= noise << 13;
    noise ^= noise >> 7;
    noise ^= noise << 17;
    return stateValue(state) + static_cast<int>(noise % (kNoise + 1));
}

RolloutSearch::Status RolloutSearch::run(std::uint64_t nodeCap, const Clock::time_point* deadline,
                                         const std::atomic<bool>* stop) {
    const std::uint64_t stopAt = nodeCap == 0 ? 0 : nodes + nodeCap;
    while (status == Status::Running) {
        step();
        if (stopAt != 0 && nodes >= stopAt) break;
        if (deadline && Clock::now() > *deadline) break;
        if (stop && stop->load(std::memory_order_relaxed)) break;
    }
    return status;
}

void RolloutSearch::step() {
    if (static_cast<int>(line.size()) >= kMaxChoices) return restart();
    stepMoves.clear();
    current.generateMoves(drawCount, stepMoves);
    BestChild best;
    KlondikeState child;
    StateKey key;
    for (std::size_t i = 0; i < stepMoves.size(); ++i) {
        if (!makeNewChild(current, stepMoves[i], child, key)) continue;
        if (child.isTriviallyWon()) return recordWin({stepMoves[i]});
        const std::size_t mark = seen.size();
        seen.push(key);
        walk.clear();
        const int score = std::max(walkFrom(child), stateValue(child));
        while (seen.size() > mark) seen.pop();
        if (status == Status::Won) {
            walk.insert(walk.begin(), stepMoves[i]);
            return recordWin(walk);
        }
        best.offer(score, i, child, key);
    }
    if (!best.found()) return restart();
    line.push_back(stepMoves[best.index]);
    seen.push(best.key);
    current = best.state;
}

int RolloutSearch::walkFrom(const KlondikeState& from) {
    KlondikeState state = from;
    int highest = kNoValue;
    for (int n = 0; n < kMaxChoices; ++n) {
        walkMoves.clear();
        state.generateMoves(drawCount, walkMoves);
        BestChild best;
        KlondikeState child;
        StateKey key;
        for (std::size_t i = 0; i < walkMoves.size(); ++i) {
            if (!makeNewChild(state, walkMoves[i], child, key)) continue;
            if (child.isTriviallyWon()) {
                walk.push_back(walkMoves[i]);
                status = Status::Won;
                return highest;
            }
            best.offer(noisyValue(child), i, child, key);
        }
        if (!best.found()) break;
        walk.push_back(walkMoves[best.index]);
        seen.push(best.key);
        state = best.state;
        highest = std::max(highest, stateValue(state));
    }
    return highest;
}

void RolloutSearch::recordWin(const std::vector<MoveChoice>& last) {
    // Plays the line again from the start with every move recorded, then the finish.
    std::vector<SolverMove> played;
    KlondikeState state = start;
    state.autoPlay(drawCount, &played);
    for (const MoveChoice& choice : line) state.play(choice, drawCount, &played);
    for (const MoveChoice& choice : last) state.play(choice, drawCount, &played);
    state.finish(played);
    wonMoves = std::move(played);
    status = Status::Won;
}

} // namespace solver
