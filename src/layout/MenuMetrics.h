// Fonts, colours, timings and the geometry of the settings menu and its privacy and contact
// submenu. Both menus stand their rows in one column as wide as the new game button: in the middle
// of the screen in portrait, in the left half in landscape. Sizes ("h") are content sizes.
#pragma once

#include "layout/ResolutionUtils.h"
#include "platform/engine/Geometry.h"

#include <cmath>
#include <cstdint>

namespace menu_metrics {

// The screen class a menu lays itself out for, asked afresh at every build.
struct MenuClass {
    bool tablet = false;
    bool portrait = true;

    static MenuClass current() {
        ResolutionUtils* layout = ResolutionUtils::getInstance();
        return {layout->isTablet(), layout->isPortrait()};
    }
};

// Row labels: white with a dark green shadow (no blur) and an outline of the same colour. The
// close and back captions use the same font, smaller and plain.
inline constexpr const char* kRowFont = "fonts/AvenirLTStd-Medium.ttf";
inline float rowFontSize(MenuClass c) {
    return c.tablet ? 48 : 40;
}
inline constexpr float kCaptionFontSize = 36;
inline constexpr engine::Color4B kRowText{255, 255, 255, 255};
inline constexpr engine::Color4B kRowEffect{7, 31, 17, 255};
inline constexpr engine::Size kRowShadowOffset{0, -2};
inline constexpr int kRowOutlineWidth = 3;
// Labels (and the tinted contact icon) sit above the other icons in the container.
inline constexpr int kLabelZOrder = 2;

// Vertical gap between rows.
inline float rowGap(MenuClass c, float visibleHeight) {
    return std::trunc((c.tablet ? 0.04f : 0.05f) * visibleHeight);
}

// The column of rows, of width w (the new game button's): its centre, where a label starts and
// where an icon ends (icons are anchored at their right edge), and an icon's height on its row.
inline float columnCentreX(MenuClass c, float visibleWidth) {
    return (c.portrait ? 0.5f : 0.25f) * visibleWidth;
}
inline float rowLabelX(MenuClass c, float visibleWidth, float w) {
    return columnCentreX(c, visibleWidth) - 0.5f * w + 0.06f * w;
}
inline float rowIconX(MenuClass c, float visibleWidth, float w) {
    return columnCentreX(c, visibleWidth) + 0.5f * w - 0.03f * w;
}
inline float rowIconY(float labelY, float labelHeight) {
    return labelY + 0.11f * labelHeight;
}

// The header (anchored at its top centre) in the container: higher up on a tablet in portrait;
// smaller on a tablet in landscape.
inline float headerY(MenuClass c, float visibleHeight) {
    return c.tablet && c.portrait ? 0.1f * visibleHeight : 0;
}
inline float headerScale(MenuClass c) {
    return c.tablet && !c.portrait ? 0.8f : 1;
}

// How far the container's top is raised by a share of the header's height, by menu.
inline float settingsHeaderLift(MenuClass c) {
    return c.tablet ? 0.28f : 0.1f;
}
inline float privacyHeaderLift(MenuClass c) {
    return c.tablet ? 0.28f : -0.15f;
}
// The container's y, from the height of everything in it.
inline float containerY(MenuClass c, float visibleHeight, float contentHeight, float headerHeight,
                        float headerLift) {
    if (c.tablet && c.portrait) return 0.5f * visibleHeight + contentHeight / 2.5f;
    return visibleHeight - 0.5f * std::fabs(visibleHeight - contentHeight) +
           std::trunc(headerHeight * headerLift);
}

// Settings menu: the two big buttons (anchored at their top centre), in the container in
// portrait and on the right half of the menu in landscape.
inline float buttonX(MenuClass c, float visibleWidth) {
    return (c.portrait ? 0.5f : 0.75f) * visibleWidth;
}
inline float newGameY(MenuClass c, float visibleHeight, float headerY, float headerHeight) {
    if (c.portrait) return headerY - 1.1f * headerHeight;
    return (c.tablet ? 0.6f : 0.63f) * visibleHeight;
}
inline float dailyY(MenuClass c, float newGameY, float newGameHeight) {
    return newGameY - (c.portrait ? 1.0f : 1.2f) * newGameHeight;
}
// The first row (Leaderboard), below the daily button in portrait, below the header in
// landscape; each next row below the previous one.
inline float settingsFirstRowY(MenuClass c, float gap, float dailyY, float dailyHeight,
                               float headerY, float headerHeight, float labelHeight) {
    if (c.portrait) return dailyY - 1.25f * dailyHeight - gap;
    return headerY - headerHeight - labelHeight;
}
inline float nextRowY(MenuClass c, float gap, float previousY, float previousHeight) {
    return previousY - (c.portrait ? 1.0f : 1.5f) * previousHeight - gap;
}

// Privacy menu: the first row (Terms) under the header, and the spacer that pads the container's
// height below the last row (Contact).
inline float privacyFirstRowY(MenuClass c, float headerY, float headerHeight, float labelHeight) {
    if (c.portrait) return headerY - 1.5f * headerHeight;
    return headerY - headerHeight - labelHeight;
}
inline constexpr float kSpacerHeight = 265;
inline float spacerY(MenuClass c, float gap, float lastY, float lastHeight) {
    if (c.portrait) return lastY - 4.7f * lastHeight - gap;
    return lastY + 0.98f * lastHeight - gap;
}

// The close (settings) and back (privacy) groups: a caption with the close icon after it, at the
// top right (close, pushed 10 points past the edge) or top left (back).
inline constexpr float kCornerGroupDrop = 100;
inline float closeGroupX(float visibleWidth, float groupWidth) {
    return visibleWidth - groupWidth + 10;
}
inline float backGroupX(float groupWidth) {
    return 0.2f * groupWidth;
}
inline constexpr float kCornerIconX = 0.7f;  // of the caption's width
inline constexpr float kCornerIconY = 0.05f; // of the icon's height
inline constexpr uint8_t kPressedOpacity = 76;

// The selection cell behind a pressed row: centred on the column, narrower on a tablet in
// landscape.
inline float selectionCellX(MenuClass c, float visibleWidth) {
    return columnCentreX(c, visibleWidth);
}
inline float selectionCellScaleX(MenuClass c) {
    return c.tablet && !c.portrait ? 0.75f : 1;
}

// Fades, in seconds.
inline constexpr float kBackgroundFadeIn = 0.2f;
inline constexpr float kContentFadeIn = 0.3f;
inline constexpr float kContentFadeOut = 0.1f;
inline constexpr float kBackgroundFadeOut = 0.2f;
inline constexpr float kSelectionFade = 0.1f;

// The header's hidden treat: taps needed, its z-order, and its two half turns.
inline constexpr int kEasterEggTaps = 10;
inline constexpr int kEasterEggZOrder = 9999;
inline constexpr float kEasterEggTurn = 180;
inline constexpr float kEasterEggTurnTime = 0.5f;

} // namespace menu_metrics
