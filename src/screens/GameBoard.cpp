// The board scene.
#include "screens/GameBoard.h"

#include "game/GameManager.h"

engine::RefPtr<GameBoard> GameBoard::create() { return engine::makeRef<GameBoard>(); }

GameBoard::GameBoard() {
    winTrailLayer_ = engine::Node::create();
    addChild(winTrailLayer_, 1);
    cardLayer_ = engine::Node::create();
    addChild(cardLayer_, 2);
    GameManager::getInstance()->setGameBoard(this);
}

GameBoard::~GameBoard() {
    if (GameManager::getInstance()->getGameBoard() == this) GameManager::getInstance()->setGameBoard(nullptr);
}
