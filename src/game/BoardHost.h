// What the game manager and the move history need of the board the game is played on. The board
// implements it and registers with the game manager; the game layer never includes the board.
#pragma once

class ColumnsContainer;
class Deck;
class SolutionPilesContainer;

namespace engine {
class Node;
}

class BoardHost {
public:
    virtual Deck* getDeck() const = 0;
    virtual ColumnsContainer* getColumnsContainer() const = 0;
    virtual SolutionPilesContainer* getSolutionPilesContainer() const = 0;
    // The layer the cards lie on: delayed steps of an undo run on it and die with it.
    virtual engine::Node* getCardLayer() const = 0;
    // Runs the delayed steps of the automatic finish; a new game stops them by their tag.
    virtual engine::Node* getStepRunner() = 0;

protected:
    ~BoardHost() = default;
};
