// Random legal moves on shuffled deals, tens of thousands in all, each undone back to the deal:
// every undo must give back exactly the table before its move, and the score must come back to 0.
#include "rules/DeckShuffle.h"
#include "rules/History.h"
#include "rules/Rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using rules::History;
using rules::Move;
using rules::Rules;
using rules::Table;

namespace {
// The deck starts in one fixed order, suit by suit from ace to king, so the seed alone decides the
// deal and a failing game can be dealt again from its number.
std::vector<rules::Card> shuffledDeck(uint32_t seed) {
    std::vector<rules::Card> deck;
    for (CardTypes suit : {SPADES, HEARTS, CLUBS, DIAMONDS})
        for (int value = ACE; value <= KING; ++value)
            deck.push_back({CardValues(value), suit});
    rules::DeckShuffle::shuffle(deck, seed);
    return deck;
}

// Every card exactly once, face-down cards only under face-up ones.
void expectWholeDeck(const Table& table) {
    // One counter for each card index. A lost card leaves a 0 and a doubled one a 2, so either
    // brings the number of ones below 52.
    std::vector<int> seen(52, 0);
    auto count = [&](const std::vector<rules::Card>& cards) {
        for (const rules::Card& card : cards)
            ++seen[size_t(card.index())];
    };
    count(table.stock);
    count(table.waste);
    for (const rules::Column& column : table.columns) {
        count(column.cards);
        ASSERT_GE(column.faceDown, 0);
        // A column may be empty, but it may not be left with face-down cards alone: the move that
        // uncovers one must also turn it up.
        ASSERT_TRUE(column.cards.empty() || column.faceUp() >= 1);
    }
    for (const auto& foundation : table.foundations)
        count(foundation);
    ASSERT_EQ(std::count(seen.begin(), seen.end(), 1), 52);
}
} // namespace

TEST(HistoryProperty, RandomLegalMovesUndoneBackToTheDeal) {
    constexpr int kGames = 400;
    constexpr int kMovesPerGame = 320;
    long applied = 0;
    // A fixed seed keeps the choice of moves the same from run to run, so the game and step
    // printed by a failure can be reached again.
    std::mt19937 random(20261225);
    for (int game = 0; game < kGames; ++game) {
        const Table deal = Table::deal(shuffledDeck(uint32_t(game)));
        ASSERT_EQ(Table::parse(deal.print()), deal);
        History history(deal);
        // Even games draw one card and odd games three, so both ways of charging for recycles are
        // played.
        int drawCount = game % 2 == 0 ? 1 : 3;
        // A stack kept level with the history: a move pushes the table it started from, and an
        // undo must match the top entry before popping it.
        std::vector<Table> before;
        for (int step = 0; step < kMovesPerGame; ++step) {
            // Now and then an undo in the middle of play.
            if (!before.empty() && random() % 8 == 0) {
                ASSERT_TRUE(history.undo(drawCount == 3));
                ASSERT_EQ(history.table(), before.back()) << "game " << game << " step " << step;
                before.pop_back();
                continue;
            }
            std::vector<Move> moves = Rules::legalMoves(history.table(), drawCount);
            // A game may run out of moves early; what it has played is still undone below.
            if (moves.empty()) break;
            Move move = moves[random() % moves.size()];
            before.push_back(history.table());
            std::optional<Move> done = history.apply(move, drawCount);
            ASSERT_TRUE(done) << toString(move);
            ++applied;
            expectWholeDeck(history.table());
            ASSERT_EQ(Table::parse(history.table().print()), history.table());
        }
        while (!before.empty()) {
            ASSERT_TRUE(history.undo(drawCount == 3));
            ASSERT_EQ(history.table(), before.back()) << "game " << game;
            before.pop_back();
        }
        EXPECT_EQ(history.table(), deal);
        EXPECT_EQ(history.scoring().score(), 0) << "game " << game;
        EXPECT_EQ(history.scoring().recycleCount(), 0) << "game " << game;
        // With the moves used up, one more undo has to report failure.
        EXPECT_FALSE(history.undo(drawCount == 3));
    }
    // Guards against the test passing on hardly any play. The loops allow 400 * 320 = 128000
    // steps, and about one in eight is an undo, so some 112000 moves are the most to expect.
    EXPECT_GT(applied, 80000);
}
