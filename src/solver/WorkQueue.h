// Hands states from busy searches to idle ones among the threads that search one position over
// one shared table, and tells when all of them together have visited every state.
#pragma once

#include "solver/KlondikeState.h"
#include "solver/SolverMove.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace solver {

// A state that a search has taken in the shared table and hands over unexplored: the state
// (after its safe moves home) and every move or pair from the start to it.
struct HandedState {
    KlondikeState state;
    std::vector<MoveChoice> line;
};

class WorkQueue final {
public:
    using Clock = std::chrono::steady_clock;

    // A thread starts working for the group; false once the group is finished or abandoned.
    bool join();
    // True while some thread waits for a state and none is queued for it (cheap, lock-free).
    bool isHungry() const { return hungry.load(std::memory_order_relaxed); }
    void give(HandedState&& state);
    // A working thread whose search has ended with every state it reached done or taken: waits
    // for a handed state. Empty when every working thread waits with nothing queued (then
    // isFinished(): every state taken in the table was explored), when the group was abandoned,
    // when `stop` is set or the deadline passes (both abandon it).
    std::optional<HandedState> take(const std::atomic<bool>& stop, const Clock::time_point& deadline);
    // A thread stops before its work is done (won, table full, out of time): the group can no
    // longer prove anything, and the waiting threads are released.
    void abandon();
    bool isFinished() const;

private:
    void updateHungry() { hungry.store(waiting > static_cast<int>(queue.size()), std::memory_order_relaxed); }

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<HandedState> queue;
    int working = 0; // joined threads, waiting ones included
    int waiting = 0;
    bool finished = false;
    bool abandoned = false;
    std::atomic<bool> hungry{false};
};

} // namespace solver
