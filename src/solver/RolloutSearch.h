// A quick search for a win by nested rollouts, beside the depth-first searches: it finds many
// wins that every depth-first order reaches late, but it proves nothing, since it never visits
// a whole space. Runs in slices, like DepthFirstSearch.
#pragma once

#include "solver/DepthFirstSearch.h"
#include "solver/KlondikeState.h"
#include "solver/Position.h"
#include "solver/SearchPath.h"
#include "solver/SolverMove.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace solver {

class RolloutSearch final {
public:
    using Clock = DepthFirstSearch::Clock;
    // Running or Won: running out of moves only starts another attempt.
    using Status = DepthFirstSearch::Status;

    // `seed` picks the noise of the walks; the same seed and node caps make the same search.
    RolloutSearch(const Position& position, int drawCount, std::uint64_t seed);

    // Goes on until about `nodeCap` more states are made (0: no cap; a step in progress is
    // finished), the deadline passes (when given), `stop` (when given) becomes true, or a win is
    // found.
    Status run(std::uint64_t nodeCap, const Clock::time_point* deadline, const std::atomic<bool>* stop = nullptr);

    Status getStatus() const { return status; }
    // With getStatus() == Won: every move from the position to four full foundations.
    const std::vector<SolverMove>& getMoves() const { return wonMoves; }
    // States made, by the steps and the walks together.
    std::uint64_t getNodes() const { return nodes; }
    // Attempts begun from the position.
    std::uint64_t getAttempts() const { return attempts; }

private:
    // One step of the attempt: every child of the attempt's state not yet on its line is
    // scored by a greedy walk from it, and the attempt moves on to the best. Starts the next
    // attempt when no child is left or the line is long enough.
    void step();
    // A walk that always takes the child of highest value (with noise) not yet on the line or
    // the walk, from `state`, whose key is pushed on `seen` already. Its choices go to `walk`;
    // returns the highest value on the way, or sets `status` to Won.
    int walkFrom(const KlondikeState& state);
    // Plays `choice` from `state` into `child` and writes its key; false when the key is on
    // `seen` already. Counts the state made.
    bool makeNewChild(const KlondikeState& state, const MoveChoice& choice, KlondikeState& child, StateKey& key);
    void restart();
    int noisyValue(const KlondikeState& state);
    // `last`: the choices after the attempt's line, the child's and its walk's.
    void recordWin(const std::vector<MoveChoice>& last);

    int drawCount = 1;
    std::uint64_t noise = 0;
    KlondikeState start;
    KlondikeState root; // the start after its safe moves home
    KlondikeState current;
    // The choices from the root to `current`, and the keys of the states on that line and on the
    // walk being made (the walk's are taken off after it).
    std::vector<MoveChoice> line;
    SearchPath seen;
    std::vector<MoveChoice> stepMoves;
    std::vector<MoveChoice> walkMoves;
    std::vector<MoveChoice> walk;
    std::vector<SolverMove> wonMoves;
    std::uint64_t nodes = 0;
    std::uint64_t attempts = 0;
    Status status = Status::Running;
};

} // namespace solver
