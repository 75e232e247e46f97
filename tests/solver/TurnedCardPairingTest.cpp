// Offering a draw-3 move that turns up a face-down card only together with the uses of that card
// keeps every win: in positions reached by random play, the solver's search, which pairs them,
// wins exactly where an exhaustive search over the choices with those moves alone finds a win,
// and it proves the lost ones in fewer states.
#include "solver/DepthFirstSearch.h"
#include "solver/KlondikeState.h"
#include "solver/Position.h"
#include "solver/RandomDeal.h"

#include "TestPositions.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

namespace {

struct KeyHash {
    std::size_t operator()(const solver::StateKey& key) const { return key.hash(); }
};

struct Outcome {
    bool won = false;
    std::size_t states = 0;
};

// Whether some line of choices from `start`, with the moves that turn a card up offered alone
// (and the safe moves home after each), reaches a state that is trivially won; nothing when
// more than `cap` states come first.
std::optional<Outcome> explore(const solver::KlondikeState& start, int draw, std::size_t cap) {
    std::unordered_set<solver::StateKey, KeyHash> seen{start.key(draw)};
    std::vector<solver::KlondikeState> pending{start};
    std::vector<solver::MoveChoice> choices;
    while (!pending.empty()) {
        const solver::KlondikeState state = pending.back();
        pending.pop_back();
        if (state.isTriviallyWon()) return Outcome{true, seen.size()};
        choices.clear();
        state.generateMoves(draw, choices, false);
        for (const auto& choice : choices) {
            solver::KlondikeState child = state;
            child.play(choice, draw, nullptr);
            if (seen.insert(child.key(draw)).second) pending.push_back(child);
        }
        if (seen.size() > cap) return std::nullopt;
    }
    return Outcome{false, seen.size()};
}

TEST(TurnedCardPairing, WinsTheSamePositionsAsTheMovesAlone) {
    constexpr std::size_t kCap = 150'000;
    constexpr int draw = 3;
    int compared = 0, won = 0, lost = 0;
    std::uint64_t pairedStates = 0, aloneStates = 0;
    std::uint64_t seed = 11;
    for (std::uint64_t deal = 0; deal < 300; ++deal) {
        solver::KlondikeState state =
            solver::KlondikeState::fromPosition(solver::Position::fromDeal(solver::RandomDeal::make(29, deal)));
        state.autoPlay(draw, nullptr);
        // A random line of choices deep enough that the rest of the game is small.
        std::vector<solver::MoveChoice> choices;
        for (int step = 0; step < 12 + static_cast<int>(deal % 20); ++step) {
            choices.clear();
            state.generateMoves(draw, choices, false);
            if (choices.empty()) break;
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            state.play(choices[(seed >> 33) % choices.size()], draw, nullptr);
        }
        const auto alone = explore(state, draw, kCap);
        if (!alone) continue;
        // The solver's own search, which pairs those moves, against the moves alone. Without a
        // win it visits no state that the moves alone do not reach; a win it may find late.
        solver::DepthFirstSearch search(state.toPosition(), draw, std::size_t{64} << 20, 0);
        const auto status = search.run(alone->won ? 8 * kCap : alone->states, nullptr);
        if (alone->won && status == solver::DepthFirstSearch::Status::Running) continue;
        EXPECT_EQ(status, alone->won ? solver::DepthFirstSearch::Status::Won : solver::DepthFirstSearch::Status::Exhausted)
            << "deal " << deal;
        ++compared;
        if (alone->won) {
            ++won;
        } else {
            ++lost;
            pairedStates += search.getNodes();
            aloneStates += alone->states;
        }
    }
    // Enough positions of both kinds to mean something, and the lost ones smaller paired.
    EXPECT_GE(compared, 150);
    EXPECT_GE(won, 20);
    EXPECT_GE(lost, 20);
    EXPECT_LT(pairedStates, aloneStates);
}

// Positions met along random play whose every win turns up a card and then, before that card's
// use, a second one that the same choice uses too (the first three: one card onto the other): the
// second turn has to be offered with the first. Columns are written bottom first, after their
// face-down count.
TEST(TurnedCardPairing, ASecondTurnWhoseCardSharesTheUseComesWithTheFirst) {
    struct Case {
        std::array<std::pair<int, std::vector<const char*>>, solver::kColumnCount> columns;
        std::vector<std::pair<int, int>> foundations; // suit, count
        std::vector<const char*> waste, stock;
    };
    constexpr int S = 0, H = 1, C = 2, D = 3;
    const std::vector<Case> cases = {
        {{{{0, {"QC", "JD", "TS", "9H", "8S", "7H"}}, {1, {"KS", "QD", "JS", "TD", "9S", "8D", "7C"}},
           {1, {"JH", "4S", "3H"}}, {3, {"9C", "7S", "QS", "6H", "5S", "4D", "3C", "2H"}},
           {4, {"TH", "4C", "8H", "3D", "6D"}}, {1, {"8C", "QH"}}, {3, {"5C", "TC", "7D", "JC"}}}},
         {{S, 2}, {C, 2}, {D, 2}},
         {"AH", "9D"},
         {"6C", "KD", "KC", "3S", "5D", "4H", "KH", "5H", "6S"}},
        {{{{0, {"KC", "QD", "JS", "TH", "9S", "8D"}}, {0, {"KD"}}, {0, {"TC", "9H", "8S", "7D"}},
           {3, {"6C", "5C", "9D", "3D"}}, {3, {"9C", "JH", "QC", "4D", "3S"}}, {4, {"4C", "5H", "TD", "KH", "QS"}},
           {5, {"7S", "5D", "3C", "6H", "QH", "7C", "6D", "5S", "4H"}}}},
         {{S, 1}, {H, 3}, {C, 2}},
         {"AD", "8H", "4S", "KS", "6S", "7H", "TS", "JD", "8C", "2D"},
         {"2S", "JC"}},
        {{{{0, {"KS"}}, {1, {"2S", "KC", "QD", "JS"}}, {1, {"9C", "9S", "8D", "7C", "6D", "5S"}},
           {2, {"6H", "JH", "5D", "4C", "3H"}}, {3, {"9H", "8C", "TC", "4H", "3C"}},
           {5, {"KD", "7D", "9D", "KH", "4S", "3D"}}, {5, {"2H", "2C", "AD", "7S", "7H", "JC"}}}},
         {{S, 1}, {H, 1}, {C, 1}},
         {"TH", "TS", "QH", "JD", "5H", "4D", "6C", "6S", "3S", "TD", "8S", "8H", "5C", "QS"},
         {"2D", "QC"}},
        // Here the two cards share the use of a column emptied for a king.
        {{{{0, {"TS", "9D"}}, {0, {"KC"}}, {0, {"KS", "QH", "JS", "TD", "9S", "8D", "7C", "6D"}}, {0, {"KH"}},
           {3, {"5D", "2H", "KD", "7D", "6C", "5H", "4C", "3H"}}, {4, {"JC", "3C", "QS", "QD", "6H"}},
           {2, {"JD", "8C", "4D"}}}},
         {{S, 7}, {H, 1}, {C, 2}, {D, 3}},
         {"QC", "8S", "TH", "9C", "7H", "4H", "8H", "9H"},
         {"TC", "5C", "JH"}},
        {{{{0, {"KD", "QC", "JD", "TC", "9D", "8C", "7H", "6C"}}, {0, {"JC", "TD", "9S"}}, {1, {"KS", "TH", "9C"}},
           {1, {"4H", "4C", "3H"}}, {0, {"7S"}}, {4, {"8D", "TS", "QS", "KH", "5C"}},
           {4, {"6H", "2H", "3C", "KC", "8S", "7D", "6S", "5D"}}}},
         {{S, 2}, {H, 1}, {C, 2}, {D, 3}},
         {"8H", "5S", "QH", "7C", "JS", "JH", "5H", "4D", "QD", "6D", "3S", "4S"},
         {"9H"}},
        {{{{0, {"KC", "QH"}}, {1, {"8S", "3H"}}, {0, {"5C"}}, {2, {"3S", "TH", "KH", "QS", "JH", "TS"}},
           {4, {"QC", "9H", "4D", "KD", "TD", "9C", "8D"}}, {5, {"7D", "7C", "6S", "JD", "6C", "5D", "4C"}},
           {6, {"5H", "4H", "8H", "4S", "JS", "AH", "8C", "7H"}}}},
         {{S, 2}, {C, 2}, {D, 1}},
         {"JC", "3C", "QD", "9D", "6D", "KS", "TC", "7S"},
         {"3D", "2D", "2H", "9S", "6H", "5S"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        solver::Position p;
        for (int k = 0; k < solver::kColumnCount; ++k) {
            std::vector<solver::CardId> pile;
            for (const char* code : c.columns[k].second) pile.push_back(card(code));
            setColumn(p, k, pile, c.columns[k].first);
        }
        for (std::size_t f = 0; f < c.foundations.size(); ++f) {
            setFoundation(p, static_cast<int>(f), c.foundations[f].first, c.foundations[f].second);
        }
        for (const char* code : c.waste) p.waste.push_back(card(code));
        for (const char* code : c.stock) p.stock.push_back(card(code));
        std::string error;
        ASSERT_TRUE(p.isValid(&error)) << "case " << i << ": " << error;
        solver::KlondikeState state = solver::KlondikeState::fromPosition(p);
        state.autoPlay(3, nullptr);
        const auto alone = explore(state, 3, 100'000);
        ASSERT_TRUE(alone && alone->won) << "case " << i;
        solver::DepthFirstSearch search(p, 3, std::size_t{16} << 20, 0);
        EXPECT_EQ(search.run(1'000'000, nullptr), solver::DepthFirstSearch::Status::Won) << "case " << i;
    }
}

} // namespace
