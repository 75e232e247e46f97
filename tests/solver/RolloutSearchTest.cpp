// Rollouts: every win they report replays, they report none where the full search proves the
// position lost, and a search run in slices is the same search.
#include "ReplayBoard.h"

#include "solver/DepthFirstSearch.h"
#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/RolloutSearch.h"

#include <gtest/gtest.h>

namespace {

using solver::DepthFirstSearch;
using solver::RolloutSearch;

TEST(RolloutSearch, WinsReplayAndLostDealsStayUndecided) {
    int wins[2] = {0, 0};
    int lost = 0;
    for (int mode = 0; mode < 2; ++mode) {
        const int draw = mode == 0 ? 1 : 3;
        for (std::uint64_t i = 0; i < 20; ++i) {
            const solver::Deal deal = solver::RandomDeal::make(5, i);
            const auto position = solver::Position::fromDeal(deal);
            DepthFirstSearch full(position, draw, std::size_t{64} << 20, 0);
            const auto verdict = full.run(100000, nullptr);
            if (verdict == DepthFirstSearch::Status::Running) continue;

            RolloutSearch rollouts(position, draw, 1);
            const auto status = rollouts.run(100000, nullptr);
            if (verdict == DepthFirstSearch::Status::Exhausted) {
                ++lost;
                EXPECT_EQ(status, RolloutSearch::Status::Running) << "deal " << i << " draw " << draw;
                continue;
            }
            if (status != RolloutSearch::Status::Won) continue;
            ++wins[mode];
            EXPECT_EQ(ReplayBoard::replayWin(deal.toLayoutOrder(), position, rollouts.getMoves(), draw), "")
                << "deal " << i << " draw " << draw;
        }
    }
    // Most won deals are won by rollouts within the cap; a few of either kind would test little.
    EXPECT_GE(wins[0], 12) << wins[0];
    EXPECT_GE(wins[1], 12) << wins[1];
    EXPECT_GE(lost, 3) << lost;
}

TEST(RolloutSearch, ASearchRunInSlicesIsTheSameSearch) {
    // Draw-3 deals whose wins take more than one attempt: the attempts go on across the slices.
    int compared = 0;
    for (std::uint64_t i = 0; i < 60 && compared < 2; ++i) {
        const auto position = solver::Position::fromDeal(solver::RandomDeal::make(5, i));
        RolloutSearch whole(position, 3, 7);
        if (whole.run(100000, nullptr) != RolloutSearch::Status::Won || whole.getAttempts() < 2) continue;
        // A slice of one state ends after each step of an attempt.
        RolloutSearch sliced(position, 3, 7);
        int slices = 0;
        while (sliced.run(1, nullptr) == RolloutSearch::Status::Running && slices < 100000) ++slices;
        ASSERT_EQ(sliced.getStatus(), RolloutSearch::Status::Won) << "deal " << i;
        EXPECT_GT(slices, 10) << "deal " << i;
        EXPECT_EQ(sliced.getNodes(), whole.getNodes()) << "deal " << i;
        EXPECT_EQ(sliced.getAttempts(), whole.getAttempts()) << "deal " << i;
        EXPECT_EQ(sliced.getMoves().size(), whole.getMoves().size()) << "deal " << i;
        ++compared;
    }
    EXPECT_EQ(compared, 2);
}

} // namespace
