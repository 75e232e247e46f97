// The board's backdrop: the felt with its vignette, the side panels of the phone landscape layout
// and the dark band behind the top row of piles. Its nodes are children of the board.
#pragma once

#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class BoardBackground final {
public:
    explicit BoardBackground(engine::Node& board) : board(board) {}
    BoardBackground(const BoardBackground&) = delete;
    BoardBackground& operator=(const BoardBackground&) = delete;

    // The felt, the vignette (whose scaling the layout metrics keep for the foundations'
    // cut-outs) and the side panels: made the first time, placed for the screen size every time.
    void layoutFelt();
    // The band behind the top row, made anew for the screen size; the board asks for it after
    // adding the card layer, so it is drawn above the felt and below the cards.
    void layoutTopBand();

private:
    void scaleVignette(engine::Size vignetteSize);
    void layoutSidePanels();

    engine::Node& board;
    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> vignette;
    engine::RefPtr<engine::LayerColor> leftPanel;
    engine::RefPtr<engine::LayerColor> rightPanel;
    engine::RefPtr<engine::Sprite> leftSeparator;
    engine::RefPtr<engine::Sprite> rightSeparator;
    engine::RefPtr<engine::LayerColor> topBand;
};
