// The game in progress, reached from everywhere through getInstance(): the board it is played on,
// the game clock, the move counter, the score, the move history and the flags other parts consult.
#pragma once

#include "game/UserActionManager.h"

#include <memory>
#include <string>
#include <vector>

class GameBoard;

// Process-wide; created on first use and never destroyed.
class GameManager final {
public:
    static GameManager* getInstance();

    // The board registers itself while it initialises and unregisters when it goes.
    void setGameBoard(GameBoard* board) { gameBoard = board; }
    GameBoard* getGameBoard() const { return gameBoard; }

    // index -1: a new random deal; -2: the current deal again; 0 or more: the daily challenge
    // with that index, whose layout-order deal string is deal.
    void startNewGame() { startNewGame(-1, "", true); }
    void startNewGame(int index) { startNewGame(index, "", true); }
    void startNewGame(int index, const std::string& deal, bool allowInterstitial);

    // Replaces the move history by an empty one (the old records are deleted).
    void resetUserActions();
    UserActionManager* getUserActionManager() const { return userActionManager.get(); }

    // The game clock: the "clock" timer adds a second to time every second.
    void startClock();
    void stopClock();
    void resetClock();
    bool isTimeRunning() const { return timeRunning; }
    int getTime() const { return time; }
    void setTime(int seconds) { time = seconds; }

    // Moves: addStep also refreshes the HUD.
    void addStep();
    int getSteps() const { return steps; }
    void setSteps(int count) { steps = count; }
    void resetSteps() { steps = 0; }

    int getScore() const { return score; }
    void setScore(int points) { score = points; }
    void resetScore() { score = 0; }
    // Where the points rules apply; scoring is not part of the game yet, so the score stays 0.
    void addPoints(int points);
    void removePoints(int points);
    void removePointsDeckFlip(int drawCount);

    // True when every foundation of the board holds exactly 13 cards.
    bool winCheck() const;

    // The stored count of games begun ("gamesCounter"); incrementing logs an analytics event.
    void incrementGamesCounter();
    void decrementGamesCounter();

    // The automatic finish is not part of the game yet: it never starts.
    bool canAutoComplete() const { return false; }
    void autoComplete() {}
    bool isAutoCompleteRunning() const { return autoCompleteRunning; }
    void setAutoCompleteRunning(bool running) { autoCompleteRunning = running; }

    bool getDrawModeChanged() const { return drawModeChanged; }
    void setSkipSolvableToast(bool skip) { skipSolvableToast = skip; }

private:
    GameManager() = default;
    void onClockTick();

    GameBoard* gameBoard = nullptr; // not owned: the scene graph owns the board
    int time = 0;
    bool timeRunning = false;
    int steps = 0;
    int score = 0;
    std::vector<int> recyclePenalties;
    int recycleCount = 0;
    bool autoCompleteRunning = false;
    bool skipSolvableToast = false;
    bool drawModeChanged = false;
    std::unique_ptr<UserActionManager> userActionManager;
};
