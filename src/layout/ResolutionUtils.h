// Screen classes and every position and size on the board, in design points.
#pragma once

#include "platform/engine/Geometry.h"

#include <string>

// The process-wide answer to "what screen are we on and where does everything go". Every test and
// metric measures the engine's current frame, visible size and card size afresh on each call, so
// after a rotation callers only have to ask again. Created on first use, never destroyed.
class ResolutionUtils final {
public:
    static ResolutionUtils* getInstance();

    // Screen class tests.
    // Frame width / height <= 1; a square frame is portrait.
    bool isPortrait() const;
    bool isAndroid() const;
    // Frame of exactly 640 x 960 (truncated to integers).
    bool isiPhone4() const;
    // Either frame side, truncated, above 2435.
    bool isiPhoneX() const;
    // Frame of exactly 2732 x 2048 or 2048 x 2732.
    bool isIpadPro() const;
    // iPad: always; iPhone: never; otherwise the shorter visible side, in density-independent
    // units, is at least 600 (a square visible area is not a tablet).
    bool isTablet() const;
    // A phone in landscape.
    bool shouldUseAlternativeLayout() const;
    // 1536 x 2048 on a tablet, else 750 x 1334, whatever the orientation.
    engine::Size getDesignResolution() const;

    // Sizes and offsets.
    // Content size of a sprite of the current card-back frame; zero when the frame is missing.
    engine::Size getCardSize() const;
    // Horizontal step between the fanned waste cards.
    float getDeckCardOffset() const;
    float getTopMargin() const;
    float getAvailableColumnsSpace() const;
    // Vertical step between face-up cards of a column, and between face-down ones.
    float getColumnCardOffset() const;
    float getColumnNonFlippedCardOffset() const;
    float getBannerHeight() const;
    float getBannerSideImageOffsetX() const;
    // side != 0: the right banner side image; side == 0: the left one.
    std::string getBannerSideImage(int side) const;

    // Pile positions.
    engine::Vec2 getColumnPosition(int index) const;            // index 0..6
    engine::Vec2 getDeckPosition() const;                       // the stock
    engine::Vec2 getDeckAvailableCardsPosition(int slot) const; // waste slot 0..2
    engine::Vec2 getSolutionPilePosition(int index) const;      // foundation 0..3

    // Heads-up display positions; width is the width of the label or button being placed.
    engine::Vec2 getTimeLabelPosition(int width) const;
    engine::Vec2 getScoreLabelPosition(int width) const;
    engine::Vec2 getMovesLabelPosition(int width) const; // width is not used
    engine::Vec2 getRestartButtonPosition() const;
    engine::Vec2 getMenuButtonPosition() const;
    engine::Vec2 getUndoButtonPosition(int width) const; // width is not used

    // Scale the board gave its vignette overlay (x, y); both 0 until set.
    void setVignetteScaling(engine::Vec2 scaling) { vignetteScaling_ = scaling; }
    engine::Vec2 getVignetteScaling() const { return vignetteScaling_; }

private:
    enum class ScreenClass { TabletPortrait, TabletLandscape, PhonePortrait, PhoneLandscape };

    ResolutionUtils() = default;
    ScreenClass getScreenClass() const;
    // Shared y of the phone heads-up buttons: higher on iPhone X class screens.
    float getPhoneButtonsY() const;

    engine::Vec2 vignetteScaling_{0, 0};
};
