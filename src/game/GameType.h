// The kinds of game and the special deal requests of GameManager::startNewGame.
#pragma once

struct GameType {
    static constexpr int kRegular = 0;
    static constexpr int kDailyChallenge = 1;
};

struct DealRequest {
    // startNewGame(index) with these indices; 0 and above are daily challenges.
    static constexpr int kRandomDeal = -1;
    static constexpr int kSameDeal = -2;
};
