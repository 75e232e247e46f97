// The game in progress, reached from everywhere through getInstance(); it also leads to the board.
#pragma once

class GameBoard;

class GameManager {
public:
    static GameManager* getInstance();

    // The board registers itself when it is built and unregisters when it goes.
    void setGameBoard(GameBoard* board) { gameBoard_ = board; }
    GameBoard* getGameBoard() const { return gameBoard_; }

private:
    GameManager() = default;

    GameBoard* gameBoard_ = nullptr; // not owned: the scene graph owns the board
};
