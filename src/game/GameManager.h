// The game in progress: the game clock, the move counter, the score, the move history and the
// phase of play. It announces what changed through its signals; the board and the HUD subscribe.
#pragma once

#include "game/GamePhase.h"
#include "game/GameType.h"
#include "game/Signal.h"
#include "game/UserActionManager.h"

#include <memory>
#include <string>
#include <vector>

class BoardHost;
class GameBoard;

// What a game that has just started asks of the board: the deal to lay out.
struct GameStart {
    int index = DealRequest::kRandomDeal; // a DealRequest value, or a daily challenge's index
    std::string deal;                     // the layout-order deal of a daily challenge
    bool showSolvableToast = false;       // a daily challenge announces that it is solvable
};

// Process-wide; created on first use and never destroyed.
class GameManager final {
public:
    static GameManager* getInstance();

    // The board registers itself while it initialises and unregisters when it goes: as the
    // board (an opaque pointer for those above the game layer) and as the host of the game.
    void setGameBoard(GameBoard* board) { gameBoard = board; }
    GameBoard* getGameBoard() const { return gameBoard; }
    void setBoardHost(BoardHost* host) { boardHost = host; }
    BoardHost* getBoardHost() const { return boardHost; }

    // News. hudChanged: moves, clock or score changed. gameStarted: a new game was set up and
    // its deal must be laid out (emitted inside startNewGame). gameWon: the automatic finish
    // ended with every card home.
    Signal<> hudChanged;
    Signal<const GameStart&> gameStarted;
    Signal<> gameWon;

    // index -1 (DealRequest::kRandomDeal): a new random deal; -2 (kSameDeal): the current deal
    // again; 0 or more: the daily challenge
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

    // Moves: addStep also announces hudChanged.
    void addStep();
    int getSteps() const { return steps; }
    void setSteps(int count) { steps = count; }
    void resetSteps() { steps = 0; }

    // The score is the move history's: the rules score every move and its undo.
    int getScore() const { return userActionManager->getHistory().scoring().score(); }
    void setScore(int points) { userActionManager->getHistory().scoring().setScore(points); }
    void resetScore() { setScore(0); }
    // The score changed: hudChanged.
    void scoreChanged() { hudChanged.emit(); }
    // Recycles made so far can no longer be refunded (the draw mode was changed).
    void voidNegativeUndoMoves() { userActionManager->getHistory().voidRecycleRefunds(); }
    // The table of the game in progress as the rules see it.
    const rules::Table& getTable() const { return userActionManager->getHistory().table(); }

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

    // True when every foundation holds exactly 13 cards.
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
    bool isAutoCompleteRunning() const { return phase == GamePhase::AutoCompleting; }
    // Starting enters the auto-completing phase; stopping goes back to playing.
    void setAutoCompleteRunning(bool running);

    // The phase of play. startNewGame enters Dealing; the deal's end or the first move,
    // Playing; an undo, Undoing until its cards have landed; the automatic finish,
    // AutoCompleting; a win, Won.
    GamePhase getPhase() const { return phase; }
    void setPhase(GamePhase next) { phase = next; }
    // The deal has landed or the player made a move: Dealing gives way to Playing.
    void dealFinished();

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
    BoardHost* boardHost = nullptr; // the same board, as the game sees it
    GamePhase phase = GamePhase::Dealing;
    int time = 0;
    bool timeRunning = false;
    int steps = 0;
    bool skipSolvableToast = false;
    bool drawModeChanged = false;
    std::unique_ptr<UserActionManager> userActionManager = std::make_unique<UserActionManager>();
};
