// One depth-first search over exact, deduplicated states of a position in one draw mode, that can
// be run in slices: the solver shares its budget between several of them.
#pragma once

#include "solver/KlondikeState.h"
#include "solver/Position.h"
#include "solver/SearchPath.h"
#include "solver/SharedStateTable.h"
#include "solver/SolverMove.h"
#include "solver/StateTable.h"
#include "solver/WorkQueue.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace solver {

class DepthFirstSearch final {
public:
    enum class Status {
        Running,   // budget of the slice used up; run() may be called again
        Won,       // getMoves() holds a win
        Exhausted, // every state was visited without a win: the position cannot be won
    };
    using Clock = std::chrono::steady_clock;

    // `orderSeed` 0 tries each state's moves in their generated order; any other value orders
    // them by the value of the state they lead to, with a noise that the seed picks (1: none).
    DepthFirstSearch(const Position& position, int drawCount, std::size_t memoryBytes,
                     std::uint64_t orderSeed);
    // One of several searches of the same position that share `table` (which must outlive it):
    // a state that another search took is left to it. With `queue`, the search also hands states
    // it has taken but not yet explored to the queue whenever a thread waits there for work.
    // Once every one of them is exhausted and nothing handed over is left (the queue is
    // finished), the position cannot be won.
    DepthFirstSearch(const Position& position, int drawCount, SharedStateTable& table,
                     std::uint64_t orderSeed, WorkQueue* queue = nullptr);
    // Goes on from a state that another search of the same position and table handed over.
    DepthFirstSearch(const Position& position, int drawCount, SharedStateTable& table,
                     std::uint64_t orderSeed, WorkQueue* queue, HandedState&& root);

    // Goes on until `nodeCap` more states are expanded (0: no cap), the deadline passes (when
    // given), `stop` (when given) becomes true, or the search ends.
    Status run(std::uint64_t nodeCap, const Clock::time_point* deadline,
               const std::atomic<bool>* stop = nullptr);

    Status getStatus() const { return status; }
    // With getStatus() == Won: every move from the position to four full foundations.
    const std::vector<SolverMove>& getMoves() const { return wonMoves; }
    std::uint64_t getNodes() const { return nodes; }
    // Keys its table holds now, and keys it has forgotten to make room.
    std::size_t getStates() const { return ownTable ? ownTable->size() : sharedTable->size(); }
    std::size_t getForgotten() const { return ownTable ? ownTable->getForgotten() : sharedTable->getForgotten(); }
    // Own state table (a shared one is its owner's to count) and search stack at their largest.
    std::size_t getPeakBytes() const { return (ownTable ? ownTable->getPeakBytes() : 0) + peakStackBytes; }
    // Lets an own state table grow further up to `memoryBytes` (from its next growth on).
    void raiseMemoryBudget(std::size_t memoryBytes) {
        if (ownTable) ownTable->raiseMemoryBudget(memoryBytes);
    }

private:
    // A state on the search path. Its children were made when it was reached; `next` is the
    // next one to visit. `nodesBefore`: the search's node count when it was reached.
    struct Frame {
        std::uint32_t movesBegin = 0;
        std::uint32_t movesEnd = 0;
        std::uint32_t next = 0;
        std::uint64_t nodesBefore = 0;
    };

    // A search over `table` whose root is reached by `prefix`; neither begun nor expanded.
    DepthFirstSearch(const Position& position, int drawCount, SharedStateTable& table, std::uint64_t orderSeed,
                     WorkQueue* queue, std::vector<MoveChoice> prefix);
    void begin();
    StateTable::InsertResult insert(const StateKey& key) {
        return ownTable ? ownTable->insert(key) : sharedTable->insert(key);
    }
    void prefetch(const StateKey& key) const {
        if (ownTable) {
            ownTable->prefetch(key);
        } else {
            sharedTable->prefetch(key);
        }
    }
    // Puts the state on the path and makes its children.
    void expand(const KlondikeState& state, const StateKey& key);
    // Sorts the moves, children and keys of [begin, end) by the value of the child states.
    void orderByValue(std::uint32_t begin, std::uint32_t end);
    // Takes the last state off the path, noting in the table how much search lay below it.
    void retreat();
    void recordWin(const MoveChoice* last);
    // Takes in the table, and hands to the queue, the untried child nearest the root that no
    // search has taken yet; leaves any it finds taken out of the search.
    void handOver();
    void notePeakStack();

    int drawCount = 1;
    std::uint64_t noise = 0;
    bool reorder = false;
    KlondikeState start;
    std::unique_ptr<StateTable> ownTable;
    SharedStateTable* sharedTable = nullptr;
    WorkQueue* queue = nullptr;
    std::vector<Frame> stack;
    SearchPath path; // the keys of the states of `stack`
    // The moves of every state on the path still to try, with the states they lead to and
    // their keys, made when the state was reached so that the table slots are loaded early.
    std::vector<MoveChoice> moves;
    std::vector<KlondikeState> children;
    std::vector<StateKey> childKeys;
    // Room for orderByValue, kept between expansions.
    std::vector<std::uint32_t> order;
    std::vector<MoveChoice> sortedMoves;
    std::vector<KlondikeState> sortedChildren;
    std::vector<StateKey> sortedKeys;
    // The move or pair that led to each state on the path from the start: the first
    // `lineBase` lead to the root (a handed state), the others to the states of the stack.
    std::vector<MoveChoice> line;
    std::size_t lineBase = 0;
    std::vector<SolverMove> wonMoves;
    std::size_t peakStackBytes = 0;
    std::uint64_t nodes = 0;
    Status status = Status::Running;
};

} // namespace solver
