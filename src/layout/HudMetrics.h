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

// The local leaderboards panel: font sizes of its title, its lines and its closing hint, and
// how far the title and the hint stand in from the panel's top and bottom edges, in points on a
// phone; a tablet scales them all alike, as its other texts.
inline constexpr float kLeaderboardTitleFontSize = 56;
inline constexpr float kLeaderboardLinesFontSize = 34;
inline constexpr float kLeaderboardHintFontSize = 30;
inline constexpr float kLeaderboardTitleInset = 70;
inline constexpr float kLeaderboardHintInset = 50;
inline float leaderboardScale() {
    return onTablet() ? 1.4f : 1.0f;
}

// The tablet banner frame: on an iPad Pro the side images stand a quarter of their width further
// out, and the band between them is 0.51 of a side image's width narrower than the gap; the
// band's colour.
inline constexpr float kBannerSideShiftIpadPro = 0.25f;
inline constexpr float kBannerBandTrimIpadPro = 0.51f;
inline constexpr engine::Color4B kBannerBand{0, 0, 0, 102};

} // namespace hud_metrics
