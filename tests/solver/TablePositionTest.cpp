// A game table read as a solver position: the deal as the solver deals it, every pile of a game
// in progress in the solver's conventions, and the same answers as for the position written out.
#include "TestPositions.h"

#include "rules/DealString.h"
#include "rules/History.h"
#include "rules/Rules.h"
#include "rules/Table.h"
#include "solver/Solver.h"
#include "solver/TablePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using solver::Position;
using solver::TablePosition;

namespace {

std::string shuffledDealString(unsigned seed) {
    std::vector<std::string> codes;
    for (char suit : std::string("SHCD"))
        for (char value : std::string("A23456789TJQK")) codes.push_back({value, suit});
    std::mt19937 random(seed);
    std::shuffle(codes.begin(), codes.end(), random);
    std::string text;
    for (const std::string& code : codes) text += code;
    return text;
}

rules::Table tableOf(const char* text) {
    std::optional<rules::Table> table = rules::Table::parse(text);
    EXPECT_TRUE(table) << text;
    return table.value_or(rules::Table{});
}

// Near the end of a game: hearts to the queen on foundation 0, spades complete on 1, clubs to the
// jack on 2; the diamonds, two kings and a queen left in the talon and the columns.
const char* const kLateGame =
    "2D4D6D AD3D kdQC KC KH 5D 7d8d9D TD jdQD AH2H3H4H5H6H7H8H9HTHJHQH "
    "AS2S3S4S5S6S7S8S9STSJSQSKS AC2C3C4C5C6C7C8C9CTCJC -";

Position lateGameWrittenOut() {
    Position position;
    setColumn(position, 0, cards({"KD", "QC"}), 1);
    setColumn(position, 1, cards({"KC"}), 0);
    setColumn(position, 2, cards({"KH"}), 0);
    setColumn(position, 3, cards({"5D"}), 0);
    setColumn(position, 4, cards({"7D", "8D", "9D"}), 2);
    setColumn(position, 5, cards({"TD"}), 0);
    setColumn(position, 6, cards({"JD", "QD"}), 1);
    setFoundation(position, 0, 1, 12); // hearts
    setFoundation(position, 1, 0, 13); // spades
    setFoundation(position, 2, 2, 11); // clubs
    position.stock = cards({"6D", "4D", "2D"}); // turned next first
    position.waste = cards({"AD", "3D"});
    return position;
}

} // namespace

TEST(TablePosition, TheDealtTableIsTheSolversDealInBothOrders) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string text = shuffledDealString(seed);
        for (auto order : {rules::DealString::Order::Deck, rules::DealString::Order::Layout}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (order == rules::DealString::Order::Deck ? " deck" : " layout"));
            std::string error;
            const auto deal = order == rules::DealString::Order::Deck
                                  ? solver::Deal::fromDeckOrder(text, &error)
                                  : solver::Deal::fromLayoutOrder(text, &error);
            ASSERT_TRUE(deal) << error;
            const rules::Table table = rules::Table::deal(rules::DealString::toStock(text, order));
            expectSamePosition(TablePosition::from(table), Position::fromDeal(*deal));
        }
    }
}

TEST(TablePosition, AGameInProgressReadsAsThePositionWrittenOut) {
    const Position read = TablePosition::from(tableOf(kLateGame));
    std::string error;
    EXPECT_TRUE(read.isValid(&error)) << error;
    expectSamePosition(read, lateGameWrittenOut());

    // The solver gives the same answer, move for move, for both.
    for (int drawCount : {1, 3}) {
        solver::SolverLimits limits;
        limits.maxSeconds = 0;
        limits.maxNodes = 2'000'000;
        const solver::SolveResult fromTable = solver::Solver::solve(read, drawCount, limits);
        const solver::SolveResult byHand = solver::Solver::solve(lateGameWrittenOut(), drawCount, limits);
        EXPECT_EQ(fromTable.verdict, solver::Verdict::Solvable) << "draw " << drawCount;
        EXPECT_EQ(fromTable.verdict, byHand.verdict);
        ASSERT_EQ(fromTable.moves.size(), byHand.moves.size());
        for (size_t k = 0; k < byHand.moves.size(); ++k) {
            EXPECT_EQ(fromTable.moves[k].kind, byHand.moves[k].kind) << k;
            EXPECT_EQ(fromTable.moves[k].from, byHand.moves[k].from) << k;
            EXPECT_EQ(fromTable.moves[k].to, byHand.moves[k].to) << k;
            EXPECT_EQ(fromTable.moves[k].taps, byHand.moves[k].taps) << k;
        }
    }
}

TEST(TablePosition, EveryTableOfRandomPlayIsAValidPosition) {
    // Legal moves of the rules keep every card once, foundations by suit and face-up column
    // tops in the solver's reading too.
    std::mt19937 random(17);
    for (unsigned game = 0; game < 200; ++game) {
        const int drawCount = game % 2 ? 3 : 1;
        rules::History history(rules::Table::deal(
            rules::DealString::toStock(shuffledDealString(1000 + game), rules::DealString::Order::Deck)));
        for (int step = 0; step < 60; ++step) {
            std::vector<rules::Move> moves = rules::Rules::legalMoves(history.table(), drawCount);
            if (moves.empty()) break;
            ASSERT_TRUE(history.apply(moves[random() % moves.size()], drawCount));
            std::string error;
            ASSERT_TRUE(TablePosition::from(history.table()).isValid(&error))
                << error << " after " << step + 1 << " moves: " << history.table().print();
        }
    }
}

TEST(TablePosition, ATableAgainstTheRulesIsRejected) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {"foundation out of order", "AH2H3H", "AH3H2H", "foundations are inconsistent"},
        {"foundation of two suits", "JHQH", "JHQD", "foundations are inconsistent"},
        {"a card twice", "5D", "5H", "missing or duplicated"},
    };
    for (const Case& c : cases) {
        std::string text = kLateGame;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        std::optional<rules::Table> table = rules::Table::parse(text);
        ASSERT_TRUE(table) << c.name;
        std::string error;
        EXPECT_FALSE(TablePosition::from(*table).isValid(&error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}
