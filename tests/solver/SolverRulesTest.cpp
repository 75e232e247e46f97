// Hand-made positions in which one rule of the game decides what the solver must answer; every
// win it reports is replayed on the independent board model.
#include "ReplayBoard.h"
#include "TestPositions.h"

#include "solver/KlondikeState.h"
#include "solver/RandomDeal.h"
#include "solver/SolutionText.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

namespace {

using solver::Position;
using solver::Verdict;

constexpr int S = 0, H = 1, C = 2, D = 3;

solver::SolveResult solveChecked(const Position& position, int draw) {
    std::string error;
    EXPECT_TRUE(position.isValid(&error)) << error;
    solver::SolverLimits limits;
    limits.maxSeconds = 20;
    limits.maxMemoryBytes = std::size_t{256} << 20;
    const auto result = solver::Solver::solve(position, draw, limits);
    if (result.verdict == Verdict::Solvable) {
        ReplayBoard board = ReplayBoard::fromPosition(position);
        for (const auto& line : solver::SolutionText::describe(position, result.moves)) {
            std::string why;
            EXPECT_TRUE(board.play(line, draw, &why)) << why;
            if (!why.empty()) break;
        }
        EXPECT_TRUE(board.isWon());
    }
    return result;
}

// QH covers the black kings it could move onto and the jack it waits for; only an empty column
// could take it, and an empty column takes only a king.
Position queenOverItsOwnKings() {
    Position p;
    setColumn(p, 0, cards({"JH", "KS", "KC", "QH"}), 3);
    setColumn(p, 1, cards({"KH"}), 0);
    setFoundation(p, 0, S, 12);
    setFoundation(p, 1, H, 10);
    setFoundation(p, 2, C, 12);
    setFoundation(p, 3, D, 13);
    return p;
}

// The ace of spades lies under a king-headed run that can only go to an empty column as a whole.
Position kingRunOverTheAce() {
    Position p;
    setColumn(p, 0, cards({"AS", "KH", "QS"}), 1);
    std::vector<solver::CardId> spades = cards({"KD", "KC", "KS"});
    for (auto id : suitRange(S, 2, 11, true)) spades.push_back(id);
    setColumn(p, 1, spades, 12);
    setFoundation(p, 0, H, 12);
    setFoundation(p, 1, C, 12);
    setFoundation(p, 2, D, 12);
    return p;
}

// The two of spades needs a red three, and the only one is on its foundation: it has to come
// back, on a black four that itself must be taken back from the clubs.
Position twoNeedsAThreeFromHome() {
    Position p;
    setColumn(p, 0, cards({"AS", "2S"}), 1);
    setColumn(p, 1, suitRange(S, 3, 13, true), 10);
    setColumn(p, 2, suitRange(H, 4, 13, true), 9);
    setFoundation(p, 0, H, 3);
    setFoundation(p, 1, C, 13);
    setFoundation(p, 2, D, 13);
    return p;
}

// The ace of spades lies under the king of hearts and no column is empty: the queen of spades
// must first leave its column for a king, which then goes to the column it emptied.
Position queenEmptiesAColumnForItsKing() {
    Position p;
    setColumn(p, 0, cards({"AS", "KH"}), 1);
    setColumn(p, 1, cards({"QS"}), 0);
    setColumn(p, 2, cards({"QH", "KS"}), 1);
    setColumn(p, 3, cards({"JS", "TS", "2S"}), 2);
    setColumn(p, 4, cards({"9S", "8S", "3S"}), 2);
    setColumn(p, 5, cards({"7S", "6S", "4S"}), 2);
    setColumn(p, 6, cards({"5S"}), 0);
    setFoundation(p, 0, H, 11);
    setFoundation(p, 1, C, 13);
    setFoundation(p, 2, D, 13);
    return p;
}

// The queen of hearts lies under the jack of clubs, which only the queen of diamonds takes; the
// jack of hearts waits in the stock and fits home, and the queen goes home right after it. Every
// king is face down, so the empty columns take nothing.
Position queenGoesHomeAfterTheJackFromTheStock() {
    Position p;
    setColumn(p, 0, cards({"KH", "KS", "KC", "TC", "QH", "JC"}), 4);
    setColumn(p, 1, cards({"KD", "QD"}), 1);
    setFoundation(p, 0, S, 12);
    setFoundation(p, 1, H, 10);
    setFoundation(p, 2, C, 9);
    setFoundation(p, 3, D, 11);
    p.stock = cards({"QC", "JH"});
    return p;
}

// The ace of spades lies under the queen of hearts, which only a black king in the stock can
// take; the jack of spades must leave its column for that king, on the queen itself. No king
// lies face up or may leave its foundation.
Position jackEmptiesAColumnForAKingFromTheStock() {
    Position p;
    setColumn(p, 0, cards({"AS", "QH"}), 1);
    setColumn(p, 1, cards({"JS"}), 0);
    setColumn(p, 2, cards({"KC", "2S"}), 1);
    setColumn(p, 3, cards({"TS", "9S", "3S"}), 2);
    setColumn(p, 4, cards({"8S", "7S", "4S"}), 2);
    setColumn(p, 5, cards({"KD", "6S", "5S"}), 2);
    setColumn(p, 6, cards({"JH", "QS"}), 1);
    setFoundation(p, 0, H, 10);
    setFoundation(p, 1, C, 12);
    setFoundation(p, 2, D, 12);
    p.stock = cards({"KH", "KS"});
    return p;
}

TEST(SolverRules, TableOfDecidingPositions) {
    struct Case {
        const char* name;
        Position position;
        Verdict expected;
    };
    const std::vector<Case> cases = {
        {"only a king may fill an empty column", queenOverItsOwnKings(), Verdict::Unsolvable},
        {"a run headed by a king moves to an empty column", kingRunOverTheAce(), Verdict::Solvable},
        {"a foundation's top card comes back to a column", twoNeedsAThreeFromHome(), Verdict::Solvable},
        {"a column is emptied for a king", queenEmptiesAColumnForItsKing(), Verdict::Solvable},
        {"a column is emptied for a king from the stock", jackEmptiesAColumnForAKingFromTheStock(), Verdict::Solvable},
        {"a split uncovers a card that goes home after one from the stock", queenGoesHomeAfterTheJackFromTheStock(),
         Verdict::Solvable},
    };
    for (const auto& c : cases) {
        for (int draw : {1, 3}) {
            EXPECT_EQ(solveChecked(c.position, draw).verdict, c.expected) << c.name << ", draw " << draw;
        }
    }
}

// Locked cards: 5H lies on both black sixes it could move onto and on the two of hearts it needs
// home first (`heartsBelow`: the two lies under it, else in the stock). Spades and clubs are home
// up to the five, hearts to the ace, diamonds complete; the king of hearts has a column, the rest
// is in the stock.
Position fiveOverItsSixes(bool heartsBelow) {
    Position p;
    if (heartsBelow) {
        setColumn(p, 0, cards({"2H", "6S", "6C", "5H"}), 3);
    } else {
        setColumn(p, 0, cards({"6S", "6C", "5H"}), 2);
    }
    setColumn(p, 1, cards({"KH"}), 0);
    setFoundation(p, 0, S, 5);
    setFoundation(p, 1, H, 1);
    setFoundation(p, 2, C, 5);
    setFoundation(p, 3, D, 13);
    p.stock = cards({"7S", "8S", "9S", "TS", "JS", "QS", "KS", "3H", "4H", "6H", "7H", "8H", "9H", "TH", "JH",
                     "QH", "7C", "8C", "9C", "TC", "JC", "QC", "KC"});
    if (!heartsBelow) p.stock.insert(p.stock.begin() + 7, card("2H"));
    return p;
}

// Two red fives, each on a black six the other one needs, and on a lower card of its own suit
// (`twoOfDiamonds` false: the two of diamonds is in the stock, and 5D could go home).
Position redFivesOverEachOthersSixes(bool twoOfDiamonds) {
    Position p;
    if (twoOfDiamonds) {
        setColumn(p, 0, cards({"6S", "2D", "5D"}), 2);
    } else {
        setColumn(p, 0, cards({"6S", "5D"}), 1);
    }
    setColumn(p, 1, cards({"6C", "2H", "5H"}), 2);
    setColumn(p, 2, cards({"KH", "QS", "JH", "TS", "9H", "8S", "7H"}), 0);
    setColumn(p, 3, cards({"KD", "QC", "JD", "TC", "9D", "8C", "7D"}), 0);
    setFoundation(p, 0, S, 5);
    setFoundation(p, 1, H, 1);
    setFoundation(p, 2, C, 5);
    setFoundation(p, 3, D, 1);
    p.stock = cards({"7S", "9S", "JS", "KS", "7C", "9C", "JC", "KC", "3H", "4H", "6H", "8H", "TH", "QH", "3D",
                     "4D", "6D", "8D", "TD", "QD"});
    if (!twoOfDiamonds) p.stock.push_back(card("2D"));
    return p;
}

TEST(SolverRules, CardsThatCanNeverMoveOverACardThatMustGoHomeLoseAtOnce) {
    const struct {
        const char* name;
        Position position;
        bool locked; // else the game is won
    } cases[] = {
        {"a five on both its sixes and a lower card of its suit", fiveOverItsSixes(true), true},
        {"a five on both its sixes, its lower cards elsewhere", fiveOverItsSixes(false), false},
        {"two fives, each on a six the other needs", redFivesOverEachOthersSixes(true), true},
        {"two fives on each other's sixes, one free to go home", redFivesOverEachOthersSixes(false), false},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(c.position.isValid(&error)) << c.name << ": " << error;
        EXPECT_EQ(solver::KlondikeState::fromPosition(c.position).isLocked(), c.locked) << c.name;
        for (int draw : {1, 3}) {
            const auto result = solveChecked(c.position, draw);
            if (c.locked) {
                EXPECT_EQ(result.verdict, Verdict::Unsolvable) << c.name << ", draw " << draw;
                EXPECT_LE(result.nodes, 1u) << c.name << ", draw " << draw; // no search needed
            } else {
                EXPECT_EQ(result.verdict, Verdict::Solvable) << c.name << ", draw " << draw;
            }
        }
    }
}

TEST(SolverRules, DrawThreeTurnsWhatIsLeftAndRecyclesInTheSameOrder) {
    Position p;
    p.stock = cards({"9S", "TS", "JS", "QS", "KS"}); // drawing order
    setFoundation(p, 0, S, 8);
    setFoundation(p, 1, H, 13);
    setFoundation(p, 2, C, 13);
    setFoundation(p, 3, D, 13);
    auto state = solver::KlondikeState::fromPosition(p);
    std::array<solver::KlondikeState::TalonPlay, solver::KlondikeState::kMaxTalonPlays> plays;

    // Draw 3: the first tap shows JS on top, the second turns the two cards left (KS on top),
    // the third recycles; 9S, TS and QS are never the top card of this pass.
    ASSERT_EQ(state.reachableTalonPlays(3, plays), 2);
    EXPECT_EQ(state.getTalonCard(plays[0].index), card("JS"));
    EXPECT_EQ(plays[0].taps, 1);
    EXPECT_EQ(state.getTalonCard(plays[1].index), card("KS"));
    EXPECT_EQ(plays[1].taps, 2);

    // Draw 1 reaches every card, the n-th after n taps.
    ASSERT_EQ(state.reachableTalonPlays(1, plays), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(plays[i].taps, i + 1);

    // Once KS is played from the top (all five cards were turned), QS is the top; the next tap
    // recycles, and the new pass turns the same cards in the same order: 9S TS JS together with
    // JS on top, then QS alone.
    solver::SolverMove kingOut;
    kingOut.kind = solver::MoveKind::TalonToColumn;
    kingOut.from = plays[4].index;
    kingOut.to = 0;
    state.apply(kingOut);
    ASSERT_EQ(state.reachableTalonPlays(3, plays), 2);
    EXPECT_EQ(state.getTalonCard(plays[0].index), card("QS"));
    EXPECT_EQ(plays[0].taps, 0);
    EXPECT_EQ(state.getTalonCard(plays[1].index), card("JS"));
    EXPECT_EQ(plays[1].taps, 2);

    // The whole position is won in both modes, and the replay follows the taps exactly.
    for (int draw : {1, 3}) EXPECT_EQ(solveChecked(p, draw).verdict, Verdict::Solvable) << draw;
}

TEST(SolverRules, OnlyTheTopWasteCardIsPlayable) {
    // Every column is taken, so no king can leave a foundation and nothing can be rearranged.
    // In draw 3 one tap shows AS, 2S and 3S with 3S on top, and the ace never gets to the top;
    // in draw 1 the ace comes up first and everything follows.
    Position p;
    p.stock = cards({"AS", "2S", "3S"});
    for (int c = 0; c < 6; ++c) setColumn(p, c, {solver::makeCard(S, 4 + c)}, 0);
    setColumn(p, 6, cards({"KS", "QS", "JS", "TS"}), 3);
    setFoundation(p, 0, H, 13);
    setFoundation(p, 1, C, 13);
    setFoundation(p, 2, D, 13);
    EXPECT_EQ(solveChecked(p, 3).verdict, Verdict::Unsolvable);
    EXPECT_EQ(solveChecked(p, 1).verdict, Verdict::Solvable);
}

TEST(SolverRules, StateKeysTellEightFaceDownCardsFromOneInTheNextColumn) {
    // Hearts, clubs and diamonds home; the spades in two columns and the stock. In the first,
    // column 0 buries eight spades under the king; in the second, column 1 buries one. Three bits
    // for the count of eight carried into the next column's count and made the two keys alike.
    Position eight;
    setFoundation(eight, 0, H, 13);
    setFoundation(eight, 1, C, 13);
    setFoundation(eight, 2, D, 13);
    Position one = eight;
    setColumn(eight, 0, cards({"AS", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "KS"}), 8);
    eight.stock = cards({"9S", "TS", "JS", "QS"});
    setColumn(one, 1, cards({"AS", "KS"}), 1);
    one.stock = cards({"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "TS", "JS", "QS"});
    std::string error;
    ASSERT_TRUE(eight.isValid(&error)) << error;
    ASSERT_TRUE(one.isValid(&error)) << error;
    for (int draw : {1, 3})
        EXPECT_FALSE(solver::KlondikeState::fromPosition(eight).key(draw) ==
                     solver::KlondikeState::fromPosition(one).key(draw))
            << "draw " << draw;
}

// The key that a state gives for itself with its waste turned over is the key of that position,
// and it differs from the state's own exactly when taps do not lead back to the state itself.
void expectTurnedOverKey(const solver::KlondikeState& state, const std::string& where, int& different) {
    Position turnedOver = state.toPosition();
    turnedOver.stock.insert(turnedOver.stock.begin(), turnedOver.waste.begin(), turnedOver.waste.end());
    turnedOver.waste.clear();
    const solver::StateKey expected = solver::KlondikeState::fromPosition(turnedOver).key(3);
    const solver::StateKey own = state.key(3);
    solver::StateKey out;
    if (state.turnedOverKey(own, out)) {
        EXPECT_TRUE(out == expected) << where;
        EXPECT_FALSE(own == expected) << where;
        ++different;
    } else {
        EXPECT_TRUE(own == expected) << where;
    }
}

TEST(SolverRules, TheWasteTurnedOverHasTheKeyOfThePositionWithAnEmptyWaste) {
    int different = 0;
    std::vector<solver::MoveChoice> choices;
    for (std::uint64_t deal = 0; deal < 30; ++deal) {
        auto state = solver::KlondikeState::fromPosition(Position::fromDeal(solver::RandomDeal::make(17, deal)));
        state.autoPlay(3, nullptr);
        std::uint64_t seed = deal + 1;
        for (int step = 0; step < 120; ++step) {
            expectTurnedOverKey(state, "deal " + std::to_string(deal) + " step " + std::to_string(step), different);
            choices.clear();
            state.generateMoves(3, choices);
            if (choices.empty()) break;
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            state.play(choices[(seed >> 33) % choices.size()], 3, nullptr);
        }
    }
    EXPECT_GT(different, 100); // the walks play from the waste in mid-pass

    // Seven face-down cards in a column take four more bits of the key before the waste's place;
    // with one card of five in the waste, the waste top lies off the cycle of a pass.
    Position seven;
    setFoundation(seven, 0, H, 13);
    setFoundation(seven, 1, C, 13);
    setFoundation(seven, 2, D, 13);
    setColumn(seven, 0, cards({"AS", "2S", "3S", "4S", "5S", "6S", "7S", "KS"}), 7);
    seven.waste = cards({"8S"});
    seven.stock = cards({"9S", "TS", "JS", "QS"});
    std::string error;
    ASSERT_TRUE(seven.isValid(&error)) << error;
    different = 0;
    expectTurnedOverKey(solver::KlondikeState::fromPosition(seven), "seven face-down cards", different);
    EXPECT_EQ(different, 1);
}

TEST(SolverRules, SafeMovesAndFoundationIndices) {
    // Two aces on column tops go home at once; the ace of hearts first reaches the first empty
    // foundation, wherever the game's suits happen to sit.
    Position p;
    setColumn(p, 0, cards({"AH"}), 0);
    setColumn(p, 1, cards({"AD"}), 0);
    setFoundation(p, 1, S, 13);
    setFoundation(p, 3, C, 13);
    std::vector<solver::CardId> hearts = suitRange(H, 2, 13, true);
    std::vector<solver::CardId> diamonds = suitRange(D, 2, 13, true);
    setColumn(p, 2, hearts, 11);
    setColumn(p, 3, diamonds, 11);
    const auto result = solveChecked(p, 1);
    ASSERT_EQ(result.verdict, Verdict::Solvable);
    const auto lines = solver::SolutionText::describe(p, result.moves);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "col0:0 found0");
    EXPECT_EQ(lines[1], "col1:0 found2");
}

TEST(SolverRules, CardsGoHomeByThemselvesOnlyWhenNoLowerCardCanNeedThem) {
    // The five of hearts on a column top, its foundation at four. It goes home by itself only
    // when both black fours and the three of diamonds are home; in draw-1 the same holds for it
    // anywhere in the talon, in draw-3 never from the talon.
    struct Case {
        int spades, clubs, diamonds;
        bool inTalon;
        int draw;
        bool sentHome;
    };
    const std::vector<Case> cases = {
        {4, 4, 3, false, 3, true},  {4, 4, 2, false, 3, false}, {3, 4, 3, false, 1, false},
        {4, 3, 13, false, 1, false}, {4, 4, 3, true, 1, true},  {4, 4, 3, true, 3, false},
    };
    for (const auto& c : cases) {
        Position p;
        setFoundation(p, 0, S, c.spades);
        setFoundation(p, 1, H, 4);
        setFoundation(p, 2, C, c.clubs);
        setFoundation(p, 3, D, c.diamonds);
        // Every other card lies face down in a column of its suit, under the king.
        int column = 1;
        for (auto [suit, count] : {std::pair{S, c.spades}, {H, 5}, {C, c.clubs}, {D, c.diamonds}}) {
            if (count == 13) continue;
            setColumn(p, column++, suitRange(suit, count + 1, 13, false), 12 - count);
        }
        if (c.inTalon) {
            p.stock = cards({"5H"});
        } else {
            setColumn(p, 0, cards({"5H"}), 0);
        }
        std::string error;
        ASSERT_TRUE(p.isValid(&error)) << error;
        auto state = solver::KlondikeState::fromPosition(p);
        std::vector<solver::SolverMove> played;
        state.autoPlay(c.draw, &played);
        EXPECT_EQ(state.getFoundationCount(H) == 5, c.sentHome)
            << c.spades << " " << c.clubs << " " << c.diamonds << " talon " << c.inTalon << " draw " << c.draw;
    }
}

} // namespace
