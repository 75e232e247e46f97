// The threads of one parallel solve: which search each runs, when they stop, and what their
// outcomes together prove.
#include "solver/ParallelSearch.h"

#include "solver/RolloutSearch.h"
#include "solver/SharedStateTable.h"
#include "solver/WorkQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace solver {
namespace {

enum Group { kMain = 0, kRelaxation = 1 };

// Above the seeds of the single thread's short passes (one per restart, counted from 1).
constexpr std::uint64_t kFirstNoiseSeed = std::uint64_t{1} << 32;
// The share of the time left for which the rollouts' thread looks for a win before it joins the
// depth-first searches: rollouts find their wins within seconds or hardly at all.
constexpr double kRolloutShare = 1.0 / 6;

// What the threads share besides the table and the queues; everything but the flags is under
// `mutex`.
struct Outcome {
    std::mutex mutex;
    std::atomic<bool> stop[2] = {false, false};
    int started[2] = {0, 0};
    bool relaxationOver = false; // won: it can prove nothing
    Verdict verdict = Verdict::Undecided;
    std::vector<SolverMove> moves;
    std::uint64_t nodes = 0;
    std::size_t stackBytes = 0; // each thread's largest search stack, added up
    std::uint64_t nextSeed = 0;

    void stopEverything() {
        stop[kMain] = true;
        stop[kRelaxation] = true;
    }
};

} // namespace

void ParallelSearch::run(const Position& position, int drawCount, bool relaxation, int threads,
                         std::size_t memoryBytes, const DepthFirstSearch::Clock::time_point& deadline,
                         std::unique_ptr<RolloutSearch> rollouts, SolveResult& result) {
    if (!rollouts) rollouts = std::make_unique<RolloutSearch>(position, drawCount, 1);
    const bool relax = relaxation && drawCount == 3;
    // Both searches keep their states in one table (draw-1 keys differ from draw-3 ones), so
    // each takes what it needs.
    SharedStateTable table(memoryBytes);
    WorkQueue queues[2];
    Outcome outcome;

    // One group's work for this thread: a whole pass from the start, then states handed over
    // by the others until the group is finished or stopped.
    auto work = [&](Group group, std::uint64_t seed, std::size_t& stackBytes) {
        WorkQueue& queue = queues[group];
        const int draw = group == kMain ? drawCount : 1;
        auto search = std::make_unique<DepthFirstSearch>(position, draw, table, seed, &queue);
        for (;;) {
            const auto status = search->run(0, &deadline, &outcome.stop[group]);
            {
                std::lock_guard lock(outcome.mutex);
                outcome.nodes += search->getNodes();
            }
            stackBytes = std::max(stackBytes, search->getPeakBytes());
            if (status != DepthFirstSearch::Status::Exhausted) {
                queue.abandon();
                return std::make_pair(status, std::move(search));
            }
            auto handed = queue.take(outcome.stop[group], deadline);
            if (!handed) return std::make_pair(status, std::move(search));
            search = std::make_unique<DepthFirstSearch>(position, draw, table, seed, &queue, std::move(*handed));
        }
    };

    auto worker = [&](Group group) {
        std::size_t stackBytes = 0;
        for (;;) {
            std::uint64_t seed = 0;
            {
                std::lock_guard lock(outcome.mutex);
                if (group == kRelaxation && outcome.relaxationOver) group = kMain;
                if (outcome.stop[group] || !queues[group].join()) break;
                ++outcome.started[group];
                // The first search of each group keeps the generated order, the others order the
                // moves by value, each with a noise of its own that the single thread's short
                // passes did not use. Beside the relaxation the draw-3 search has one thread
                // only, so that one orders by value too: the generated order is the one the
                // single thread already followed.
                const bool generatedOrder = outcome.started[group] == 1 && !(relax && group == kMain);
                seed = generatedOrder ? 0 : kFirstNoiseSeed + ++outcome.nextSeed;
            }
            auto [status, search] = work(group, seed, stackBytes);

            std::lock_guard lock(outcome.mutex);
            switch (status) {
            case DepthFirstSearch::Status::Won:
                if (group == kMain) {
                    if (outcome.verdict == Verdict::Undecided) {
                        outcome.verdict = Verdict::Solvable;
                        outcome.moves = search->getMoves();
                    }
                    outcome.stopEverything();
                } else {
                    outcome.relaxationOver = true;
                    outcome.stop[kRelaxation] = true;
                }
                break;
            case DepthFirstSearch::Status::Exhausted:
                // Every state any search of the group took was explored: its whole space.
                if (queues[group].isFinished()) {
                    if (outcome.verdict == Verdict::Undecided) outcome.verdict = Verdict::Unsolvable;
                    outcome.stopEverything();
                }
                break; // otherwise stopped
            case DepthFirstSearch::Status::Running:
                break; // stopped, or out of time
            }
            // The relaxation's threads go on with the draw-3 search once it can prove nothing.
            if (group == kMain || !outcome.relaxationOver) break;
            group = kMain;
        }
        std::lock_guard lock(outcome.mutex);
        outcome.stackBytes += stackBytes;
    };

    // One thread looks for a win by rollouts first, then joins the others' group.
    const auto rolloutEnd = DepthFirstSearch::Clock::now() +
                            std::chrono::duration_cast<DepthFirstSearch::Clock::duration>(
                                (deadline - DepthFirstSearch::Clock::now()) * kRolloutShare);
    auto rolloutWorker = [&](Group group) {
        const std::uint64_t before = rollouts->getNodes();
        const auto status = rollouts->run(0, &rolloutEnd, &outcome.stop[kMain]);
        {
            std::lock_guard lock(outcome.mutex);
            outcome.nodes += rollouts->getNodes() - before;
            if (status == DepthFirstSearch::Status::Won) {
                if (outcome.verdict == Verdict::Undecided) {
                    outcome.verdict = Verdict::Solvable;
                    outcome.moves = rollouts->getMoves();
                }
                outcome.stopEverything();
                return;
            }
        }
        worker(group);
    };

    // All but one: a draw-1 space is mostly far smaller than the draw-3 one, so when draw-1 is
    // lost its proof is the one within reach, and when it is won they soon join the draw-3 search.
    // The one left looks for a draw-3 win by rollouts first, then joins them while they run.
    const int relaxationThreads = relax ? std::max(1, threads - 1) : 0;
    std::vector<std::thread> pool;
    for (int t = 0; t + 1 < threads; ++t) pool.emplace_back(worker, t < relaxationThreads ? kRelaxation : kMain);
    pool.emplace_back(rolloutWorker, relax ? kRelaxation : kMain);
    for (auto& thread : pool) thread.join();

    result.verdict = outcome.verdict;
    result.moves = std::move(outcome.moves);
    result.stopReason = outcome.verdict != Verdict::Undecided ? "" : "time";
    result.nodes += outcome.nodes;
    result.states = std::max(result.states, table.size());
    result.forgotten += table.getForgotten();
    result.peakBytes = std::max(result.peakBytes, table.getBytes() + outcome.stackBytes);
}

} // namespace solver
