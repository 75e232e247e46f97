// The group is finished when every working thread waits and nothing is queued: each state taken
// in the table was then explored by the thread that took it or was handed on and explored.
#include "solver/WorkQueue.h"

namespace solver {

bool WorkQueue::join() {
    std::lock_guard lock(mutex);
    if (finished || abandoned) return false;
    ++working;
    return true;
}

void WorkQueue::give(HandedState&& state) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(state));
        updateHungry();
    }
    wake.notify_one();
}

std::optional<HandedState> WorkQueue::take(const std::atomic<bool>& stop, const Clock::time_point& deadline) {
    std::unique_lock lock(mutex);
    ++waiting;
    updateHungry();
    for (;;) {
        if (abandoned || finished) break;
        if (!queue.empty()) {
            HandedState state = std::move(queue.front());
            queue.pop_front();
            --waiting;
            updateHungry();
            return state;
        }
        if (waiting == working) {
            finished = true;
            wake.notify_all();
            break;
        }
        if (stop.load(std::memory_order_relaxed) || Clock::now() >= deadline) {
            abandoned = true;
            wake.notify_all();
            break;
        }
        // A short wait: the stop flag and the deadline are not signalled.
        wake.wait_for(lock, std::chrono::milliseconds(5));
    }
    --waiting;
    updateHungry();
    return std::nullopt;
}

void WorkQueue::abandon() {
    {
        std::lock_guard lock(mutex);
        abandoned = true;
    }
    wake.notify_all();
}

bool WorkQueue::isFinished() const {
    std::lock_guard lock(mutex);
    return finished;
}

} // namespace solver
