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
    // with that index, whose layout-order deal string is deal. A challenge whose deal is not 52
    // card codes is refused: nothing changes and the game in progress goes on.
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

    // Points. The score never falls below 0; both refresh the HUD.
    void addPoints(int points);
    void removePoints(int points);
    // Charges a recycle of the waste; drawCount is the stock's draw count (1 or 3). The amount
    // actually deducted is kept so that undo can give exactly that back.
    void removePointsDeckFlip(int drawCount);
    // Gives back the charge of the most recent recycle when undo takes it back.
    void addPointsDeckFlip(bool threeCardMode);
    // Recycles made so far can no longer be refunded (the draw mode was changed).
    void voidNegativeUndoMoves();

    // End of a won game: max(0, (score - time) x 10). getEndScore only computes it;
    // calculateEndScore makes it the score.
    int getEndScore() const;
    void calculateEndScore();
    // Stores the score under "KORVELLA_HIGHSCORE" when there is no high score yet or the score
    // beats it; returns the high score after that.
    int saveAndGetHighScore();
    // The stored high score, or the current score when none is stored.
    int getHighScore() const;
    // No high score is stored yet, or the score beats the stored one.
    bool isCurrentScoreHighScore() const;

    // True when every foundation of the board holds exactly 13 cards.
    bool winCheck() const;

    // The stored count of games begun ("gamesCounter"); incrementing logs an analytics event.
    void incrementGamesCounter();
    void decrementGamesCounter();

    // The automatic finish may start: the setting is on, no finish runs, the stock and the waste
    // are empty and no column holds a face-down card.
    bool canAutoComplete() const;
    // One step: the first column top card (columns 0..6) that a foundation (0..3) takes goes
    // there for 10 points and the next step follows 0.04 s later; when none fits, the finish
    // ends 0.25 s later and opens the win screen if the game is won.
    void autoComplete();
    bool isAutoCompleteRunning() const { return autoCompleteRunning; }
    void setAutoCompleteRunning(bool running) { autoCompleteRunning = running; }

    // The player switched the draw mode during this game.
    bool getDrawModeChanged() const { return drawModeChanged; }
    void setDrawModeChanged(bool changed) { drawModeChanged = changed; }
    void setSkipSolvableToast(bool skip) { skipSolvableToast = skip; }

private:
    GameManager() = default;
    void onClockTick();
    void endAutoComplete();
    void scheduleOnBoard(float delay, void (GameManager::*step)());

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
