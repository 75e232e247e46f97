// The solver's budgets: a search run in slices is the same search, a full state table forgets
// the states of least work and grows again when given more, searches that forget states reach
// the same verdicts, and searches that share a table and hand states to each other visit the
// same space as one search.
#include "ReplayBoard.h"

#include "solver/DepthFirstSearch.h"
#include "solver/ParallelSearch.h"
#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/SharedStateTable.h"
#include "solver/StateBucket.h"
#include "solver/StateTable.h"
#include "solver/WorkQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using solver::DepthFirstSearch;

constexpr std::size_t kMiB = std::size_t{1} << 20;

solver::StateKey keyNumber(std::uint64_t n) {
    solver::StateKey key;
    key.words[0] = static_cast<std::uint32_t>(n);
    key.words[1] = static_cast<std::uint32_t>(n >> 32);
    key.words[3] = static_cast<std::uint32_t>(n * 0x9E3779B97F4A7C15ull);
    key.words[4] = solver::StateKey::kInUse;
    return key;
}

TEST(SearchBudget, ASearchRunInSlicesVisitsTheSameStatesAsOneRun) {
    int decided = 0;
    for (int draw : {1, 3}) {
        for (std::uint64_t i = 0; i < 12; ++i) {
            const auto position = solver::Position::fromDeal(solver::RandomDeal::make(7, i));
            DepthFirstSearch whole(position, draw, 64 * kMiB, 0);
            const auto status = whole.run(60000, nullptr);
            DepthFirstSearch sliced(position, draw, 64 * kMiB, 0);
            auto slicedStatus = sliced.getStatus();
            // Up to the same node count when the whole run was cut off, else to the end.
            const bool capped = status == DepthFirstSearch::Status::Running;
            while (slicedStatus == DepthFirstSearch::Status::Running &&
                   (!capped || sliced.getNodes() < whole.getNodes())) {
                const std::uint64_t slice = capped ? std::min<std::uint64_t>(97, whole.getNodes() - sliced.getNodes()) : 97;
                slicedStatus = sliced.run(slice, nullptr);
            }
            EXPECT_EQ(slicedStatus, status) << "deal " << i << " draw " << draw;
            EXPECT_EQ(sliced.getNodes(), whole.getNodes()) << "deal " << i << " draw " << draw;
            EXPECT_EQ(sliced.getStates(), whole.getStates()) << "deal " << i << " draw " << draw;
            if (status == DepthFirstSearch::Status::Won) {
                EXPECT_EQ(sliced.getMoves().size(), whole.getMoves().size()) << "deal " << i << " draw " << draw;
            }
            decided += status != DepthFirstSearch::Status::Running;
        }
    }
    // Slices that never end a search would not test the hand-over between them.
    EXPECT_GE(decided, 12);
}

TEST(SearchBudget, AFullStateTableForgetsTheLeastWorkWithinItsBudgetAndGrowsWhenGivenMore) {
    const std::size_t budget = 4 * kMiB;
    solver::StateTable table(budget);
    const double slots = static_cast<double>(budget) / sizeof(solver::StateKey);
    // The first keys carry work, so that they outlast the many without any.
    constexpr std::uint64_t kWorked = 1000;
    const auto total = static_cast<std::uint64_t>(slots);
    for (std::uint64_t n = 0; n < total; ++n) {
        ASSERT_EQ(table.insert(keyNumber(n)), solver::StateTable::InsertResult::Inserted) << n;
        if (n < kWorked) table.noteWork(keyNumber(n), 20);
    }
    EXPECT_LE(table.getPeakBytes(), budget);
    EXPECT_GT(table.getForgotten(), 0u);
    EXPECT_EQ(table.size() + table.getForgotten(), total);
    // Seven eighths of the budget in buckets, nearly all of them in use.
    EXPECT_GE(static_cast<double>(table.size()), slots * 7 / 8 * 0.6 * 0.95);
    for (std::uint64_t n = 0; n < kWorked; ++n) {
        EXPECT_EQ(table.insert(keyNumber(n)), solver::StateTable::InsertResult::AlreadyPresent) << n;
    }
    // The latest key is held too: a new state is always stored.
    EXPECT_EQ(table.insert(keyNumber(total - 1)), solver::StateTable::InsertResult::AlreadyPresent);

    const std::size_t held = table.size();
    table.raiseMemoryBudget(4 * budget);
    EXPECT_EQ(table.insert(keyNumber(total)), solver::StateTable::InsertResult::Inserted);
    EXPECT_GT(table.size(), held - table.getForgotten() / 100); // the growth kept what it held
    for (std::uint64_t n = 0; n < kWorked; ++n) {
        EXPECT_EQ(table.insert(keyNumber(n)), solver::StateTable::InsertResult::AlreadyPresent) << n;
    }
    EXPECT_LE(table.getPeakBytes(), 4 * budget);
}

TEST(SearchBudget, TablesFindEveryKeyTheyHoldAcrossGrowthsAndNoOtherOne) {
    // Lookups stop at a bucket's first empty way; keys placed before and after growths, in home
    // and spill buckets alike, must still be found, and only they.
    constexpr std::uint64_t kKeys = 200000;
    solver::StateTable own(64 * kMiB);
    solver::SharedStateTable shared(64 * kMiB);
    for (std::uint64_t n = 0; n < kKeys; ++n) {
        ASSERT_FALSE(own.contains(keyNumber(2 * n))) << n;
        ASSERT_FALSE(shared.contains(keyNumber(2 * n))) << n;
        ASSERT_EQ(own.insert(keyNumber(2 * n)), solver::StateTable::InsertResult::Inserted) << n;
        ASSERT_EQ(shared.insert(keyNumber(2 * n)), solver::StateTable::InsertResult::Inserted) << n;
    }
    ASSERT_EQ(own.getForgotten(), 0u);
    ASSERT_EQ(shared.getForgotten(), 0u);
    EXPECT_EQ(own.size(), kKeys);
    EXPECT_EQ(shared.size(), kKeys);
    for (std::uint64_t n = 0; n < kKeys; ++n) {
        EXPECT_TRUE(own.contains(keyNumber(2 * n))) << n;
        EXPECT_TRUE(shared.contains(keyNumber(2 * n))) << n;
        EXPECT_FALSE(own.contains(keyNumber(2 * n + 1))) << n;
        EXPECT_FALSE(shared.contains(keyNumber(2 * n + 1))) << n;
        EXPECT_EQ(own.insert(keyNumber(2 * n)), solver::StateTable::InsertResult::AlreadyPresent) << n;
        EXPECT_EQ(shared.insert(keyNumber(2 * n)), solver::StateTable::InsertResult::AlreadyPresent) << n;
    }
    EXPECT_EQ(own.size(), kKeys);
    EXPECT_EQ(shared.size(), kKeys);
}

TEST(SearchBudget, SearchesThatForgetStatesReachTheVerdictsOfSearchesThatDoNot) {
    // Tables that hold two thirds of the states of a space: the searches forget states all the
    // time, yet end (no cycle is gone round) with the same verdict, and their wins replay.
    int compared[2] = {0, 0}; // unsolvable, solvable
    for (int draw : {1, 3}) {
        for (std::uint64_t i = 0; i < 200 && (compared[0] < 5 || compared[1] < 5); ++i) {
            const solver::Deal deal = solver::RandomDeal::make(5, i);
            const auto position = solver::Position::fromDeal(deal);
            DepthFirstSearch exact(position, draw, 64 * kMiB, 0);
            const auto status = exact.run(60000, nullptr);
            if (status == DepthFirstSearch::Status::Running || exact.getStates() < 3000 || exact.getStates() > 30000) {
                continue;
            }
            ASSERT_EQ(exact.getForgotten(), 0u);
            const bool won = status == DepthFirstSearch::Status::Won;
            if (compared[won] >= 5) continue;
            const std::size_t part = exact.getStates() / 3 * 2 * sizeof(solver::StateBucket) / solver::StateBucket::kWays;

            DepthFirstSearch forgetful(position, draw, part, 0);
            ASSERT_EQ(forgetful.run(0, nullptr), status) << "deal " << i << " draw " << draw;
            EXPECT_GT(forgetful.getForgotten(), 0u) << "deal " << i << " draw " << draw;
            if (!won) {
                EXPECT_GE(forgetful.getNodes(), exact.getNodes()) << "deal " << i << " draw " << draw;
            }

            solver::SharedStateTable table(part);
            DepthFirstSearch shared(position, draw, table, 0);
            ASSERT_EQ(shared.run(0, nullptr), status) << "deal " << i << " draw " << draw;
            EXPECT_GT(table.getForgotten(), 0u) << "deal " << i << " draw " << draw;
            ++compared[won];
            if (!won) continue;
            EXPECT_EQ(ReplayBoard::replayWin(deal.toLayoutOrder(), position, forgetful.getMoves(), draw), "")
                << "deal " << i << " draw " << draw;
            EXPECT_EQ(ReplayBoard::replayWin(deal.toLayoutOrder(), position, shared.getMoves(), draw), "")
                << "deal " << i << " draw " << draw;
        }
    }
    EXPECT_GE(compared[0], 3);
    EXPECT_GE(compared[1], 3);
}

TEST(SearchBudget, ThreadsSharingTablesReachTheVerdictsOfOneThread) {
    // Deals one thread decides quickly, solved again by four threads over shared tables (in
    // draw-3 three of them on the draw-1 relaxation, the fourth on rollouts first); wins must
    // replay.
    int compared[2] = {0, 0}; // unsolvable, solvable
    for (int draw : {1, 3}) {
        for (std::uint64_t i = 0; i < 60; ++i) {
            const solver::Deal deal = solver::RandomDeal::make(5, i);
            const auto position = solver::Position::fromDeal(deal);
            DepthFirstSearch serial(position, draw, 64 * kMiB, 0);
            const auto status = serial.run(40000, nullptr);
            if (status == DepthFirstSearch::Status::Running) continue;
            const bool won = status == DepthFirstSearch::Status::Won;
            if (won && compared[1] >= 6) continue;

            solver::SolveResult result;
            const auto deadline = DepthFirstSearch::Clock::now() + std::chrono::seconds(60);
            solver::ParallelSearch::run(position, draw, true, 4, 32 * kMiB, deadline, nullptr, result);
            ASSERT_EQ(result.verdict, won ? solver::Verdict::Solvable : solver::Verdict::Unsolvable)
                << "deal " << i << " draw " << draw;
            ++compared[won];
            if (!won) continue;
            EXPECT_EQ(ReplayBoard::replayWin(deal.toLayoutOrder(), position, result.moves, draw), "")
                << "deal " << i << " draw " << draw;
        }
    }
    EXPECT_GE(compared[0], 2);
    EXPECT_GE(compared[1], 6);
}

TEST(SearchBudget, SearchesHandingStatesToEachOtherVisitTheWholeSpaceOnce) {
    // Lost deals of 2,000 to 7,000 states.
    const struct {
        int draw;
        std::uint64_t deal;
    } cases[] = {{1, 44}, {1, 101}, {1, 159}, {3, 36}, {3, 91}, {3, 110}};
    for (const auto& c : cases) {
        const auto position = solver::Position::fromDeal(solver::RandomDeal::make(5, c.deal));
        DepthFirstSearch serial(position, c.draw, 64 * kMiB, 0);
        ASSERT_EQ(serial.run(40000, nullptr), DepthFirstSearch::Status::Exhausted) << "deal " << c.deal;

        solver::SharedStateTable table(32 * kMiB);
        solver::WorkQueue queue;
        const std::atomic<bool> stop{false};
        const auto deadline = solver::WorkQueue::Clock::now() + std::chrono::seconds(60);
        std::atomic<int> handed{0};
        // Each thread: its own search (the first one only), then what it is handed.
        auto worker = [&](bool fromStart) {
            std::unique_ptr<DepthFirstSearch> search;
            if (fromStart) search = std::make_unique<DepthFirstSearch>(position, c.draw, table, 0, &queue);
            for (;;) {
                if (search) {
                    EXPECT_EQ(search->run(0, nullptr), DepthFirstSearch::Status::Exhausted);
                }
                auto state = queue.take(stop, deadline);
                if (!state) return;
                ++handed;
                search = std::make_unique<DepthFirstSearch>(position, c.draw, table, 0, &queue, std::move(*state));
            }
        };
        ASSERT_TRUE(queue.join());
        ASSERT_TRUE(queue.join());
        std::thread helper(worker, false);
        // The helper waits before the first search starts, so a state is handed over early.
        while (!queue.isHungry()) std::this_thread::yield();
        worker(true);
        helper.join();
        EXPECT_TRUE(queue.isFinished()) << "deal " << c.deal << " draw " << c.draw;
        EXPECT_GE(handed.load(), 1) << "deal " << c.deal << " draw " << c.draw;
        EXPECT_EQ(table.size(), serial.getStates()) << "deal " << c.deal << " draw " << c.draw;
        EXPECT_FALSE(queue.join()); // a finished group takes no one in
    }
}

TEST(SearchBudget, DrawOneAndDrawThreeSearchesShareATableWithoutTakingEachOthersStates) {
    // Deals lost in both modes: each search alone visits a known number of states; in one table
    // the two must add up, so no draw-3 state was passed by as one the draw-1 search had taken.
    for (const std::uint64_t deal : {44, 159}) {
        const auto position = solver::Position::fromDeal(solver::RandomDeal::make(5, deal));
        DepthFirstSearch alone1(position, 1, 64 * kMiB, 0);
        ASSERT_EQ(alone1.run(40000, nullptr), DepthFirstSearch::Status::Exhausted) << "deal " << deal;
        DepthFirstSearch alone3(position, 3, 64 * kMiB, 0);
        ASSERT_EQ(alone3.run(40000, nullptr), DepthFirstSearch::Status::Exhausted) << "deal " << deal;

        solver::SharedStateTable table(32 * kMiB);
        DepthFirstSearch shared1(position, 1, table, 0);
        EXPECT_EQ(shared1.run(0, nullptr), DepthFirstSearch::Status::Exhausted) << "deal " << deal;
        DepthFirstSearch shared3(position, 3, table, 0);
        EXPECT_EQ(shared3.run(0, nullptr), DepthFirstSearch::Status::Exhausted) << "deal " << deal;
        EXPECT_EQ(shared3.getNodes(), alone3.getNodes()) << "deal " << deal;
        EXPECT_EQ(table.size(), alone1.getStates() + alone3.getStates()) << "deal " << deal;
    }
}

TEST(SearchBudget, AGroupLeftOrStoppedBeforeItsEndProvesNothing) {
    const auto deadline = solver::WorkQueue::Clock::now() + std::chrono::seconds(60);
    const std::atomic<bool> running{false};
    const std::atomic<bool> stopped{true};
    {
        solver::WorkQueue queue;
        ASSERT_TRUE(queue.join());
        ASSERT_TRUE(queue.join());
        queue.abandon(); // the other thread ran out of time or memory
        EXPECT_FALSE(queue.take(running, deadline).has_value());
        EXPECT_FALSE(queue.isFinished());
        EXPECT_FALSE(queue.join());
    }
    {
        solver::WorkQueue queue;
        ASSERT_TRUE(queue.join());
        ASSERT_TRUE(queue.join());
        EXPECT_FALSE(queue.take(stopped, deadline).has_value());
        EXPECT_FALSE(queue.isFinished());
    }
    {
        solver::WorkQueue queue;
        ASSERT_TRUE(queue.join());
        ASSERT_TRUE(queue.join());
        const auto past = solver::WorkQueue::Clock::now();
        EXPECT_FALSE(queue.take(running, past).has_value());
        EXPECT_FALSE(queue.isFinished());
    }
}

} // namespace
