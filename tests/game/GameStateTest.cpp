// The game manager's clock and move counter and the move history, without a board; the two
// orders of a deal string.
#include "game/GameManager.h"
#include "game/UserActionManager.h"
#include "platform/engine/Director.h"
#include "rules/DealString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

// Drives the game's shared objects directly: director ticks advance the clock, registering a move
// raises the step count, and the length of a deal string decides the order in which its pairs are
// read. The game manager and the director are singletons, so tests reset the state they use before
// checking it. Here 150 ticks of 1/60 second make 2.5 seconds, read as 2; the spare half second
// keeps float rounding away from the next count.
TEST(GameClock, TicksOncePerSecondUntilStoppedAndResetClearsIt) {
    GameManager* game = GameManager::getInstance();
    engine::Director* director = engine::Director::getInstance();
    game->resetClock();
    game->startClock();
    EXPECT_TRUE(game->isTimeRunning());
    for (int i = 0; i < 150; ++i)
        director->tick(1.0f / 60);
    EXPECT_EQ(game->getTime(), 2);
    game->startClock(); // starting again does not add a second timer
    for (int i = 0; i < 60; ++i)
        director->tick(1.0f / 60);
    EXPECT_EQ(game->getTime(), 3);
    game->stopClock();
    // Two more seconds pass here, so a clock still running would read 5.
    for (int i = 0; i < 120; ++i)
        director->tick(1.0f / 60);
    EXPECT_EQ(game->getTime(), 3);
    EXPECT_TRUE(game->isTimeRunning()); // stopping keeps the flag
    game->resetClock();
    EXPECT_EQ(game->getTime(), 0);
    EXPECT_FALSE(game->isTimeRunning());
    director->reset();
}

TEST(MoveHistory, RegisteringCountsAMoveAndKeepsTheRecordNewestLast) {
    GameManager* game = GameManager::getInstance();
    game->resetSteps();
    game->resetUserActions();
    UserActionManager* history = game->getUserActionManager();
    // A null action is ignored: it adds no step and, as the size check below shows, no record.
    history->registerUserAction(nullptr);
    EXPECT_EQ(game->getSteps(), 0);
    auto first = std::make_unique<UserAction>(DECK);
    auto second = std::make_unique<UserAction>(COLUMN);
    // Taken before the move, because std::move leaves the unique_ptr null; the object keeps its
    // address, so its identity can be compared later.
    const UserAction* secondView = second.get();
    history->registerUserAction(std::move(first));
    history->registerUserAction(std::move(second));
    EXPECT_EQ(game->getSteps(), 2);
    ASSERT_EQ(history->getActions().size(), 2u);
    EXPECT_EQ(history->getActions().back().get(), secondView);
    EXPECT_FALSE(history->doingUndo());
    // A new history starts empty; the steps are the game's, not the history's.
    game->resetUserActions();
    EXPECT_TRUE(game->getUserActionManager()->getActions().empty());
}

TEST(UserActionRecord, StartsWithItsSourceKindAndNothingElse) {
    UserAction action(SOLUTION);
    EXPECT_EQ(action.moveType, SOLUTION);
    EXPECT_TRUE(action.cards.empty());
    EXPECT_FALSE(action.underCardWasFlipped);
    EXPECT_EQ(action.destinationColumn, nullptr);
    EXPECT_EQ(action.destinationSolutionPile, nullptr);
}

TEST(DealStringOrder, LayoutOrderReadsTheStockBackwardsThenEachColumnFromItsTop) {
    std::vector<int> pairs = rules::DealString::layoutOrderPairs(104);
    std::vector<int> expected;
    for (int p = 51; p >= 28; --p)
        expected.push_back(p);
    // Column j (from 6 down to 0) starts at its top card's pair and has j + 1 cards.
    for (int j = 6; j >= 0; --j) {
        // The columns before j hold 1 + 2 + ... + j cards, so j = 6 reads pairs 21 to 27 and j = 0
        // reads pair 0.
        int top = j * (j + 1) / 2;
        for (int i = 0; i <= j; ++i)
            expected.push_back(top + i);
    }
    EXPECT_EQ(pairs, expected);
    std::vector<int> sorted = pairs;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
}

TEST(DealStringOrder, OtherLengthsReadOtherNumbersOfPairs) {
    EXPECT_TRUE(rules::DealString::layoutOrderPairs(0).empty());
    EXPECT_TRUE(rules::DealString::layoutOrderPairs(1).empty());
    EXPECT_EQ(rules::DealString::layoutOrderPairs(102).size(), 51u);
    // The count is not simply half the length: 54 and 58 characters hold 27 and 29 pairs, yet both
    // give 24.
    EXPECT_EQ(rules::DealString::layoutOrderPairs(54).size(), 24u);
    EXPECT_EQ(rules::DealString::layoutOrderPairs(58).size(), 24u);
}
