// Offering a move that turns up a face-down card only together with the uses of that card keeps
// every win: in positions reached by random play, the solver's search, which pairs them, wins
// exactly where an exhaustive search over the choices with those moves alone finds a win, and it
// proves the lost ones in fewer states.
#include "solver/DepthFirstSearch.h"
#include "solver/KlondikeState.h"
#include "solver/Position.h"
#include "solver/RandomDeal.h"

#include <gtest/gtest.h>

#include <optional>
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
    for (int draw : {1, 3}) {
        int compared = 0, won = 0, lost = 0;
        std::uint64_t pairedStates = 0, aloneStates = 0;
        std::uint64_t seed = 11;
        for (std::uint64_t deal = 0; deal < 160; ++deal) {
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
            // The solver's own search, which pairs those moves, against the moves alone.
            solver::DepthFirstSearch search(state.toPosition(), draw, std::size_t{64} << 20, 0);
            const auto status = search.run(8 * kCap, nullptr);
            ASSERT_NE(status, solver::DepthFirstSearch::Status::Running) << "draw " << draw << " deal " << deal;
            EXPECT_EQ(status == solver::DepthFirstSearch::Status::Won, alone->won) << "draw " << draw << " deal " << deal;
            ++compared;
            (alone->won ? won : lost) += 1;
            if (!alone->won) {
                pairedStates += search.getNodes();
                aloneStates += alone->states;
            }
        }
        // Enough positions of both kinds to mean something, and the lost ones smaller paired.
        EXPECT_GE(compared, 60) << "draw " << draw;
        EXPECT_GE(won, 10) << "draw " << draw;
        EXPECT_GE(lost, 10) << "draw " << draw;
        EXPECT_LT(pairedStates, aloneStates) << "draw " << draw;
    }
}

} // namespace
