// The overlay shown over a won game. For now a plain stand-in: a dimmed screen with a headline
// and one button that leaves it (through the board, which starts the next game).
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"

#include <string>

class WinScreen final : public engine::Node {
public:
    static engine::RefPtr<WinScreen> create();
    ~WinScreen() override;

    // 0 for a regular game, 1 for a daily challenge.
    void setGameType(int type) { gameType = type; }
    int getGameType() const { return gameType; }
    // Builds the elements the first time, then lays them out and listens for the button.
    void setupWinScreen();
    // Leaves the board.
    void closeWinScreen();
    void applicationScreenSizeChanged();
    // The button, in the board's coordinates.
    engine::Rect getMainButtonBox() const;

    // The result texts as shown.
    struct ShownResult {
        std::string moves, time, score, highScoreLabel, highScore;
    };
    const ShownResult& getShownResult() const { return shown; }

private:
    void repositionSprites();
    void setupTouchListener();

    int gameType = -1;
    bool isSetUp = false;
    engine::RefPtr<engine::LayerColor> background;
    engine::RefPtr<engine::Label> headline;
    engine::RefPtr<engine::Label> result; // end score and high score
    ShownResult shown;
    engine::RefPtr<engine::LayerColor> mainButton;
    engine::RefPtr<engine::Label> mainButtonLabel;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};
