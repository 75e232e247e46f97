// Where the win screen's elements stand and how they look: fonts, colours, the animation's
// timing, and the placement of every element from the sizes measured on screen.
#pragma once

#include "layout/ResolutionUtils.h"
#include "platform/engine/Geometry.h"

#include <cstdint>

namespace win_metrics {

inline bool onTablet() {
    return ResolutionUtils::getInstance()->isTablet();
}

// Typeface of every label, the size of the result labels and of the high-score row, the outline
// width; every label has the shadow and the outline in one dark green.
inline constexpr const char* kFont = "fonts/AvenirNextCondensed-DemiBold.ttf";
inline float labelFontSize() {
    return onTablet() ? 55 : 36;
}
inline float highScoreFontSize() {
    return onTablet() ? 55 : 48;
}
inline int outlineWidth() {
    return onTablet() ? 3 : 2;
}
inline constexpr engine::Size kShadowOffset{0, -2};
inline constexpr engine::Color4B kEffectGreen{1, 43, 20, 230};

// Colours: captions and the timer icon, values, and the announcement of a new high score.
inline constexpr engine::Color4B kCaptionGreen{141, 205, 168, 255};
inline constexpr engine::Color3B kCaptionGreen3{141, 205, 168};
inline constexpr engine::Color4B kValueWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kNewHighScoreGold{241, 206, 63, 255};

// The backdrop over the board: nearly opaque.
inline constexpr uint8_t kBackgroundOpacity = 242;

// The win animation: 22 frames, 0.033 s each, drawn smaller on a phone.
inline constexpr int kAnimationFrames = 22;
inline constexpr float kAnimationFrameDelay = 0.033f;
inline float animationScale() {
    return onTablet() ? 1.0f : 0.85f;
}

// The backdrop's scale: it covers the larger side of the visible area.
float backgroundScale(engine::Size visible, engine::Size image);

// The high-score row, laid out from its own origin. Without a new high score the label stands at
// the origin and the value 1.05 label widths right of it; with one, the trophy stands at the origin
// and the label 1.55 trophy widths right of it (the value is hidden).
struct HighScoreRowPlacement {
    engine::Vec2 trophy;
    engine::Vec2 label;
    engine::Vec2 value;
};
HighScoreRowPlacement placeHighScoreRow(bool newHighScore, float labelWidth, float trophyWidth);

// What the screen measures before it is laid out, in design points.
struct WinScreenMeasures {
    engine::Size visible;
    bool tablet = false;
    bool portrait = true;
    float frameHeight = 0;     // an animation frame, unscaled
    float movesHeight = 0;     // the "Moves:" caption
    engine::Size highScoreRow; // the row's visible content
    float trophyWidth = 0;
    float movesCaptionWidth = 0;
    float scoreCaptionWidth = 0;
    float movesValueWidth = 0;
    float scoreValueWidth = 0;
    float timeWidth = 0;
    float timerIconWidth = 0;
    float mainButtonWidth = 0;
};

// The anchor positions of the elements. Captions and values are anchored at their left edge and
// vertical centre, the time at its right edge, the high-score row at its origin, everything else
// at its centre.
struct WinScreenPlacement {
    engine::Vec2 animation;
    engine::Vec2 highScoreRow;
    engine::Vec2 mainButton;
    engine::Vec2 shareButton;
    engine::Vec2 leaderboardButton;
    engine::Vec2 movesCaption;
    engine::Vec2 movesValue;
    engine::Vec2 scoreCaption;
    engine::Vec2 scoreValue;
    engine::Vec2 timeValue;
    engine::Vec2 timerIcon;
};

// Portrait screens stack the animation, the high-score row, the result row and the buttons down the
// middle; landscape ones put the animation on the left and the row and buttons on the right, with
// the result row along the bottom.
WinScreenPlacement placeWinScreen(const WinScreenMeasures& m);

} // namespace win_metrics
