// The board scene: owns the card layer, the win-trail layer and everything on the table.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

class GameBoard : public engine::Scene {
public:
    static engine::RefPtr<GameBoard> create();
    GameBoard();
    ~GameBoard() override;

    // 0 for a regular game, 1 for a daily challenge.
    int getGameType() const { return gameType_; }
    void setGameType(int type) { gameType_ = type; }

    engine::Node* getCardLayer() const { return cardLayer_.get(); }
    engine::Node* getWinTrailLayer() const { return winTrailLayer_.get(); }

private:
    int gameType_ = 0;
    engine::RefPtr<engine::Node> cardLayer_;
    engine::RefPtr<engine::Node> winTrailLayer_;
};
