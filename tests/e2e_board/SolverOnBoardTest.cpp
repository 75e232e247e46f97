// The solver asked about a game in progress: a daily deal part-played through touches is read
// from the board's table and answered as the same position written out pile by pile.
#include "BoardFixture.h"

#include "solver/Solver.h"
#include "solver/TablePosition.h"
#include "solver/TestPositions.h"

using board_test::BoardFixture;
using solver::Position;

namespace {

// The first line of the daily deal file, in layout order.
const char* const kDeal = "5HJC4C9D4D8S3DJD2S7C2D7S6D2C9S6HTS4HJHTH6CQCKS8H8D9H3SKH6S3CJS9CTD2H4S"
                          "QSASKC5DADKDAC7DQH3HTC8C5C5SAHQD7H";

// What the touches below leave on the table, worked out from the deal string by hand.
Position afterTheTouches() {
    Position p;
    setColumn(p, 0, cards({"5H"}), 0);
    setColumn(p, 1, cards({"4C", "JC", "TD", "9C"}), 1);
    setColumn(p, 2, cards({"8S", "4D", "9D"}), 2);
    setColumn(p, 3, cards({"7C", "2S", "JD", "3D"}), 3);
    setColumn(p, 4, cards({"9S", "2C", "6D", "7S", "2D"}), 4);
    setColumn(p, 5, cards({"6C", "TH", "JH", "4H", "TS", "6H"}), 5);
    setColumn(p, 6, cards({"KH", "3S", "9H", "8D", "8H", "KS", "QC"}), 6);
    setFoundation(p, 0, 0, 1); // the ace of spades
    p.waste = cards({"6S", "3C", "JS", "2H", "4S", "QS"});
    p.stock = cards({"KC", "5D", "AD", "KD", "AC", "7D", "QH", "3H", "TC", "8C", "5C", "5S", "AH",
                     "QD", "7H"});
    return p;
}

solver::SolveResult solve(const Position& position) {
    solver::SolverLimits limits;
    limits.maxSeconds = 0; // node for node alike on any machine
    limits.maxNodes = 3'000'000;
    return solver::Solver::solve(position, 1, limits);
}

} // namespace

class SolverOnBoard : public BoardFixture {};

TEST_F(SolverOnBoard, APartPlayedGameIsAnsweredForThePositionOnTheBoard) {
    game()->startNewGame(0, kDeal, false);
    world.seconds(1.0);
    for (int k = 0; k < 5; ++k) tapStock(); // 6S 3C JS 9C TD
    tapCard("TD");                           // onto the jack of clubs
    dragCardTo("9C", card("TD")->getPosition() - engine::Vec2(0, layout()->getColumnCardOffset()));
    for (int k = 0; k < 4; ++k) tapStock(); // 2H 4S QS AS
    tapCard("AS");                           // home
    ASSERT_EQ(game()->getSteps(), 12);

    const Position onBoard = solver::TablePosition::from(table());
    const Position byHand = afterTheTouches();
    std::string error;
    ASSERT_TRUE(onBoard.isValid(&error)) << error;
    expectSamePosition(onBoard, byHand);

    const solver::SolveResult boardAnswer = solve(onBoard);
    const solver::SolveResult handAnswer = solve(byHand);
    EXPECT_NE(boardAnswer.verdict, solver::Verdict::Undecided);
    EXPECT_EQ(boardAnswer.verdict, handAnswer.verdict);
    EXPECT_EQ(boardAnswer.nodes, handAnswer.nodes);
    ASSERT_EQ(boardAnswer.moves.size(), handAnswer.moves.size());
    for (size_t k = 0; k < handAnswer.moves.size(); ++k) {
        EXPECT_EQ(boardAnswer.moves[k].kind, handAnswer.moves[k].kind) << "move " << k;
        EXPECT_EQ(boardAnswer.moves[k].from, handAnswer.moves[k].from) << "move " << k;
        EXPECT_EQ(boardAnswer.moves[k].to, handAnswer.moves[k].to) << "move " << k;
        EXPECT_EQ(boardAnswer.moves[k].taps, handAnswer.moves[k].taps) << "move " << k;
    }
}
