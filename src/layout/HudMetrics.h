// Font sizes, proportions and colours of the heads-up display, its restart popup, the solvable
// toast and the tablet banner frame. Where the HUD's buttons and label groups stand comes from
// ResolutionUtils; the values that differ by screen class ask it which class is current.
#pragma once

#include "layout/ResolutionUtils.h"
#include "platform/engine/Geometry.h"

namespace hud_metrics {

inline bool onTablet() {
    return ResolutionUtils::getInstance()->isTablet();
}

// Typefaces: condensed for the HUD's labels and the toast, regular width for the popup.
inline constexpr const char* kHudFont = "fonts/AvenirNextCondensed-DemiBold.ttf";
inline constexpr const char* kPopupFont = "fonts/AvenirNext-DemiBold.ttf";

// Colours: captions and the clock's icon, the values, and the outline and shadow of every label.
inline constexpr engine::Color3B kCaptionGreen3{141, 205, 168};
inline constexpr engine::Color4B kCaptionGreen{141, 205, 168, 255};
inline constexpr engine::Color4B kValueWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kEffectGreen{1, 43, 20, 255};

// The label groups of the top bar (moves, clock, score), in points: font size, outline width and
// shadow offset of every label; the gap between a caption (or the clock's icon) and its value; how
// far the clock's icon sits above the group's centre line.
inline float labelFontSize() {
    return onTablet() ? 50 : 36;
}
inline int labelOutlineWidth() {
    return onTablet() ? 3 : 2;
}
inline constexpr engine::Size kLabelShadowOffset{0, -2};
inline constexpr float kLabelGap = 10;
inline constexpr float kTimerIconLift = 2;

// The restart popup. The dim layer over the board; the question's font size, shadow and line
// width (a share of the panel's width). The panel's centre as a share of the visible height;
// the rest as shares of the panel's scaled size: each button's centre left or right of the
// panel's and below it, the picture's foot and (on a phone) the question above it.
inline constexpr engine::Color4B kPopupDim{0, 0, 0, 102};
inline constexpr float kPopupQuestionFontSize = 55;
inline constexpr engine::Color4B kPopupQuestionShadow{0, 0, 0, 255};
inline constexpr engine::Size kPopupQuestionShadowOffset{2, -2};
inline constexpr float kPopupQuestionWidth = 0.8f;
inline float popupCentreY() {
    return onTablet() ? 0.5f : 0.1f;
}
inline constexpr float kPopupButtonOffsetX = 0.17f;
inline float popupButtonDrop() {
    return onTablet() ? 0.25f : 0.05f;
}
inline constexpr float kPopupPictureLift = 0.15f;
inline constexpr float kPopupQuestionLiftPhone = 0.1f; // on a tablet it stands at the centre

// The solvable toast. The scale of its side images (the band is as tall as a scaled one and its
// centre that many band heights up from the bottom); where the side images stand while it is
// open, as shares of the visible width; the margin each side of the text inside them, a share of
// the width too; the text's font size; the band's colour.
inline float toastSideScale() {
    return onTablet() ? 1.0f : 0.7f;
}
inline constexpr float kToastCentreInBands = 3;
inline float toastLeftX() {
    return onTablet() ? 0.2f : 0.15f;
}
inline float toastRightX() {
    return onTablet() ? 0.8f : 0.85f;
}
inline constexpr float kToastTextMargin = 0.1f;
inline float toastFontSize() {
    return onTablet() ? 50 : 38;
}
inline constexpr engine::Color4B kToastBand{0, 0, 0, 76};

// The local leaderboards panel, drawn on the restart popup's art: the largest part of the visible
// width and height it may take; font sizes of its title, its rows and its closing hint in points on
// a phone in portrait (a tablet's larger panel scales them all alike; a smaller panel shrinks them
// with it); where the title, the rows and the hint stand, as parts of the panel's height from
// its bottom edge; how far the rows' names and values stand in from the sides, as parts of its
// width; how far apart the rows stand; the colours of the title, the names, the values and the hint.
inline constexpr float kLeaderboardMaxWidth = 0.86f;
inline constexpr float kLeaderboardMaxHeight = 0.6f;
inline constexpr float kLeaderboardPhoneWidth = 645; // the panel's width on a phone in portrait
inline constexpr float kLeaderboardTitleFontSize = 56;
inline constexpr float kLeaderboardLinesFontSize = 34;
inline constexpr float kLeaderboardHintFontSize = 28;
inline constexpr float kLeaderboardTitleY = 0.83f;
inline constexpr float kLeaderboardRowsY = 0.55f;
inline constexpr float kLeaderboardHintY = 0.1f;
inline constexpr float kLeaderboardSideInset = 0.09f;
inline constexpr float kLeaderboardRowPitch = 1.7f; // rows apart, in row font sizes
inline constexpr engine::Color4B kLeaderboardTitleGold{241, 206, 63, 255};
inline constexpr engine::Color4B kLeaderboardNameGreen{141, 205, 168, 255};
inline constexpr engine::Color4B kLeaderboardValueWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kLeaderboardHintColour{200, 220, 205, 255};
inline constexpr engine::Color4B kLeaderboardShadow{0, 0, 0, 160};
inline constexpr engine::Size kLeaderboardShadowOffset{2, -2};
inline float leaderboardScale() {
    return onTablet() ? 1.7f : 1.0f;
}

// The tablet banner frame: on an iPad Pro the side images stand a quarter of their width further
// out, and the band between them is 0.51 of a side image's width narrower than the gap; the
// band's colour.
inline constexpr float kBannerSideShiftIpadPro = 0.25f;
inline constexpr float kBannerBandTrimIpadPro = 0.51f;
inline constexpr engine::Color4B kBannerBand{0, 0, 0, 102};

} // namespace hud_metrics
