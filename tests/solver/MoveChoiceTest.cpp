// Every choice the solver's move generation offers, each of its moves included, is legal on
// the independent board model: along random walks through deals, and in a position made for
// one of its rarer choices. Along the walks the solver's state, written out as a position,
// shows the board's piles.
#include "ReplayBoard.h"
#include "TestPositions.h"

#include "solver/KlondikeState.h"
#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/SolutionText.h"

#include <gtest/gtest.h>

namespace {

using solver::MoveChoice;
using solver::MoveKind;
using solver::SolverMove;

constexpr int S = 0, H = 1, C = 2, D = 3;

std::vector<SolverMove> movesOf(const MoveChoice& choice) {
    return {choice.moves.begin(), choice.moves.begin() + choice.count};
}

// The independent board's card for a solver card.
bool sameCard(const ReplayBoard::Card& card, solver::CardId id, bool faceUp) {
    return card.rank == solver::rankOf(id) && card.suit == "SHCD"[solver::suitOf(id)] && card.faceUp == faceUp;
}

// The solver state written out as a position shows the board's piles: columns card for card,
// the waste in order and the stock in drawing order.
void expectSamePiles(const solver::Position& position, const ReplayBoard& board, const std::string& where) {
    std::string error;
    EXPECT_TRUE(position.isValid(&error)) << where << ": " << error;
    for (int c = 0; c < solver::kColumnCount; ++c) {
        const auto& cards = position.columns[c].cards;
        const auto& pile = board.getColumn(c);
        ASSERT_EQ(cards.size(), pile.size()) << where << ", column " << c;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_TRUE(sameCard(pile[i], cards[i], static_cast<int>(i) >= position.columns[c].faceDown))
                << where << ", column " << c << " card " << i;
        }
    }
    ASSERT_EQ(position.waste.size(), board.getWaste().size()) << where;
    for (std::size_t i = 0; i < position.waste.size(); ++i) {
        EXPECT_TRUE(sameCard(board.getWaste()[i], position.waste[i], true)) << where << ", waste " << i;
    }
    const auto& stock = board.getStock();
    ASSERT_EQ(position.stock.size(), stock.size()) << where;
    for (std::size_t i = 0; i < stock.size(); ++i) {
        EXPECT_TRUE(sameCard(stock[stock.size() - 1 - i], position.stock[i], false)) << where << ", stock " << i;
    }
}

// Walks up to `steps` choices picked at random from `position`, the safe moves home after each
// included, and plays every choice offered on the way on the board model. Returns the choices
// of the first state.
std::vector<MoveChoice> walkAndCheck(const solver::Position& position, int draw, int steps, std::uint64_t seed,
                                     int& triples) {
    solver::KlondikeState state = solver::KlondikeState::fromPosition(position);
    std::vector<SolverMove> line;
    state.autoPlay(draw, &line);
    std::vector<MoveChoice> first;
    std::vector<MoveChoice> choices;
    for (int step = 0; step < steps; ++step) {
        choices.clear();
        state.generateMoves(draw, choices);
        if (step == 0) first = choices;
        if (choices.empty()) break;
        const auto played = solver::SolutionText::describe(position, line);
        ReplayBoard board = ReplayBoard::fromPosition(position);
        for (const auto& text : played) {
            std::string why;
            EXPECT_TRUE(board.play(text, draw, &why)) << "walk " << seed << ", the line so far: " << text << ": " << why;
        }
        expectSamePiles(state.toPosition(), board, "walk " + std::to_string(seed) + " step " + std::to_string(step));
        for (const MoveChoice& choice : choices) {
            std::vector<SolverMove> moves = line;
            for (const SolverMove& move : movesOf(choice)) moves.push_back(move);
            const auto texts = solver::SolutionText::describe(position, moves);
            ReplayBoard tried = board;
            for (std::size_t i = played.size(); i < texts.size(); ++i) {
                std::string why;
                EXPECT_TRUE(tried.play(texts[i], draw, &why))
                    << "walk " << seed << " step " << step << " draw " << draw << ": " << texts[i] << ": " << why;
            }
            if (choice.count >= 3) ++triples;
        }
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const MoveChoice& pick = choices[(seed >> 33) % choices.size()];
        for (const SolverMove& move : movesOf(pick)) {
            state.apply(move);
            line.push_back(move);
        }
        state.autoPlay(draw, &line);
    }
    return first;
}

TEST(MoveChoice, EveryChoiceOfARandomWalkIsLegal) {
    int triples = 0;
    for (int draw : {1, 3}) {
        for (std::uint64_t i = 0; i < 40; ++i) {
            const auto position = solver::Position::fromDeal(solver::RandomDeal::make(7, i));
            walkAndCheck(position, draw, 150, i + 1, triples);
        }
    }
    EXPECT_GT(triples, 0); // the walks reach choices of three moves
}

TEST(MoveChoice, TheQueenThatEmptiesAColumnComesBackOntoTheKingFromTheStock) {
    // The queen of spades, alone in its column, can go onto the king of hearts; the king of
    // diamonds from the stock then fills the column and takes the queen back: the queen's
    // place is where the emptying move put it.
    solver::Position p;
    setColumn(p, 0, cards({"QS"}), 0);
    setColumn(p, 1, cards({"2C", "KH"}), 1);
    setFoundation(p, 0, S, 11);
    setFoundation(p, 1, H, 12);
    setFoundation(p, 2, C, 1);
    setFoundation(p, 3, D, 12);
    p.stock = cards({"KD", "KS", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC", "QC", "KC"});
    std::string error;
    ASSERT_TRUE(p.isValid(&error)) << error;
    int triples = 0;
    const auto choices = walkAndCheck(p, 1, 1, 1, triples);
    const bool offered = std::any_of(choices.begin(), choices.end(), [](const MoveChoice& c) {
        return c.count == 3 && c.moves[0].kind == MoveKind::ColumnToColumn && c.moves[0].fromIndex == 0 &&
               c.moves[2].kind == MoveKind::ColumnToColumn && c.moves[2].from == c.moves[0].to;
    });
    EXPECT_TRUE(offered);
}

} // namespace
