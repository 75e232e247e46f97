// Every win the solver reports on random deals replays legally on the independent board model.
#include "ReplayBoard.h"

#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

namespace {

TEST(SolutionReplay, RandomDealsReplayToFourFullFoundations) {
    for (int draw : {1, 3}) {
        int solved = 0;
        for (std::uint64_t i = 0; i < 30; ++i) {
            const solver::Deal deal = solver::RandomDeal::make(99, i);
            const auto position = solver::Position::fromDeal(deal);
            solver::SolverLimits limits;
            limits.maxNodes = 100000;
            limits.maxMemoryBytes = std::size_t{256} << 20;
            const auto result = solver::Solver::solve(position, draw, limits);
            if (result.verdict != solver::Verdict::Solvable) continue;
            ++solved;
            EXPECT_EQ(ReplayBoard::replayWin(deal.toLayoutOrder(), position, result.moves, draw), "")
                << "deal " << i << " draw " << draw;
        }
        // Most random deals are won quickly; a handful of wins would not test much.
        EXPECT_GE(solved, 20) << "draw " << draw;
    }
}

TEST(SolutionReplay, ReplayModelRefusesIllegalMoves) {
    // Guards the referee itself: each line is illegal on the position right after the deal.
    const std::string deal = solver::RandomDeal::make(99, 0).toLayoutOrder();
    auto fresh = ReplayBoard::fromLayoutString(deal);
    ASSERT_TRUE(fresh);
    const auto& column1 = fresh->getColumn(1);
    ASSERT_FALSE(column1[0].faceUp);
    for (const std::string line : {"col1:0 col0", "waste col0", "found0 col1", "col0:0 col0",
                                   "col9:0 col1", "col0:0", "stock now", "col0:1 col2"}) {
        ReplayBoard board = *fresh;
        std::string why;
        EXPECT_FALSE(board.play(line, 1, &why)) << line;
    }
    // Turning the whole stock in draw 3 takes eight taps; the ninth recycles it.
    ReplayBoard board = *fresh;
    for (int t = 0; t < 8; ++t) ASSERT_TRUE(board.play("stock", 3, nullptr));
    EXPECT_TRUE(board.getStock().empty());
    EXPECT_EQ(board.getWaste().size(), 24u);
    const auto firstTurned = board.getWaste().front();
    ASSERT_TRUE(board.play("stock", 3, nullptr));
    EXPECT_EQ(board.getStock().size(), 24u);
    EXPECT_EQ(board.getStock().back().rank, firstTurned.rank);
    EXPECT_EQ(board.getStock().back().suit, firstTurned.suit);
}

} // namespace
