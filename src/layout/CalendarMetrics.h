// The look of the daily challenge calendar: typefaces, colours, timings, and every position of its
// elements by screen class. The screen measures its own images and labels and hands the sizes in;
// the functions here turn them into positions in the screen's coordinates (origin bottom left).
#pragma once

#include "layout/ResolutionUtils.h"
#include "platform/engine/Geometry.h"

#include <cstdint>

namespace calendar_metrics {

// The four arrangements of the calendar. A phone in landscape has too little height for the
// portrait column of header, grid, result and button, so it puts the grid on the left and the
// header, the result and the button on the right.
enum class CalendarLayout { PhonePortrait, PhoneLandscape, TabletPortrait, TabletLandscape };

inline CalendarLayout currentLayout() {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    bool portrait = layout->isPortrait();
    if (layout->isTablet())
        return portrait ? CalendarLayout::TabletPortrait : CalendarLayout::TabletLandscape;
    return portrait ? CalendarLayout::PhonePortrait : CalendarLayout::PhoneLandscape;
}

inline bool isTabletLayout(CalendarLayout layout) {
    switch (layout) {
    case CalendarLayout::PhonePortrait:
    case CalendarLayout::PhoneLandscape:
        return false;
    case CalendarLayout::TabletPortrait:
    case CalendarLayout::TabletLandscape:
        return true;
    }
    return false;
}

// Typefaces and sizes, in points, the same in every class.
inline constexpr const char* kMonthFont = "fonts/AvenirNext-Bold.ttf"; // month and weekdays
inline constexpr float kMonthFontSize = 32;
inline constexpr float kWeekdayFontSize = 34;
inline constexpr const char* kDayFont = "fonts/AvenirNext-DemiBold.ttf";
inline constexpr float kDayFontSize = 34;
inline constexpr const char* kInfoFont = "fonts/AvenirNextCondensed-DemiBold.ttf";
inline constexpr float kDateFontSize = 32;
inline constexpr float kResultFontSize = 34;
inline constexpr const char* kPlainFont = "fonts/AvenirLTStd-Medium.ttf"; // "UNSOLVED", "Close"
inline constexpr float kUnsolvedFontSize = 36;
inline constexpr float kCloseFontSize = 36;

// Colours.
inline constexpr engine::Color4B kMonthColour{254, 202, 121, 255};
inline constexpr engine::Color4B kWeekdayColour{54, 99, 75, 255};
inline constexpr engine::Color4B kDayColour{255, 255, 255, 255};
inline constexpr engine::Color4B kOutline{7, 31, 17, 255}; // day labels and result labels
inline constexpr int kOutlineWidth = 2;
inline constexpr engine::Color4B kSelectedOutline{6, 83, 41, 255};
inline constexpr engine::Color4B kSelectedCompletedOutline{115, 83, 28, 255};
inline constexpr int kSelectedOutlineWidth = 3;
inline constexpr engine::Color4B kDateColour{100, 251, 162, 255};
inline constexpr engine::Color4B kCompletedDateColour{255, 203, 115, 255};
inline constexpr engine::Color4B kUnsolvedColour{80, 221, 132, 255};
inline constexpr engine::Color4B kCaptionColour{141, 205, 168, 255};
inline constexpr engine::Color3B kTimerTint{141, 205, 168};
inline constexpr engine::Color4B kValueColour{255, 255, 255, 255};
inline constexpr engine::Color4B kCloseColour{255, 255, 255, 255};

// Opacity of a day that cannot be played: a day of the month before or after, or after today.
inline constexpr uint8_t kDimmedOpacity = 51;

// Draw order inside the calendar: labels above the markers, the selection above a completed
// marker of the same day, the easter-egg head above everything.
inline constexpr int kLabelZOrder = 2;
inline constexpr int kSelectedMarkerZOrder = 1;
inline constexpr int kHeadZOrder = 9999;

// Timings, in seconds.
inline constexpr float kFadeIn = 0.2f;
inline constexpr float kFadeOutElements = 0.1f;
inline constexpr float kFadeOutBackdrop = 0.2f;
inline constexpr float kMarkerFadeIn = 0.2f;
inline constexpr float kDatePulseScale = 1.6f;
inline constexpr float kDatePulseHalf = 0.25f; // up, then down again

// The easter egg: taps on the header that show the head, its scale, and its two half turns.
inline constexpr int kEasterEggTaps = 10;
inline constexpr float kHeadScale = 0.5f;
inline constexpr float kHeadTurnDegrees = 180;
inline constexpr float kHeadTurnTime = 0.5f;
inline constexpr unsigned kHeadTurns = 2;

// The medal (tablets): its scale as created, hanging from its top centre, and as laid out; in
// landscape there is no room under the date, so it is shrunk out of sight.
inline constexpr float kMedalScale = 0.6f;
inline float medalLayoutScale(CalendarLayout layout) {
    return layout == CalendarLayout::TabletPortrait ? 0.75f : 0.000001f;
}
// Opened after a win, the medal turns from silver to gold through its frames 0..21.
inline constexpr int kMedalFrames = 22;
inline constexpr float kMedalFrameTime = 0.033f;

// The close button: its icon stands this many label widths right of the label's left edge and is
// raised by this share of its own height.
inline constexpr float kCloseIconOffset = 0.7f;
inline constexpr float kCloseIconLift = 0.05f;

// The header in phone landscape, where it shares the right-hand column with the result.
inline float headerScale(CalendarLayout layout) {
    return layout == CalendarLayout::PhoneLandscape ? 0.8f : 1.0f;
}

// What the layout is computed from: the visible size and measured sizes of elements, in points.
struct Measures {
    engine::Size visible;
    float closeLabelHeight = 0; // the "Close" label
    float closeWidth = 0;       // the close button's label and icon together
    float headerHeight = 0;     // unscaled
    float arrowHeight = 0;
    float monthLabelHeight = 0;
};

// The elements above the grid.
struct TopPositions {
    engine::Vec2 header, monthLabel, leftArrow, rightArrow, closeButton;
};

// In phone landscape the grid stands in a column left of centre and the rest in one right of it.
inline constexpr float kLandscapeGridCentre = 0.3f;
inline constexpr float kLandscapeSideCentre = 0.765f;

inline TopPositions topPositions(CalendarLayout layout, const Measures& m) {
    float w = m.visible.width, h = m.visible.height;
    float headerY = h - 75 - 2 * m.closeLabelHeight;
    TopPositions p;
    switch (layout) {
    case CalendarLayout::PhonePortrait: {
        float monthY = 0.885f * h - 0.85f * m.headerHeight;
        p.header = {0.5f * w, headerY};
        p.monthLabel = {0.5f * w, monthY};
        p.leftArrow = {0.25f * w, monthY};
        p.rightArrow = {0.75f * w, monthY};
        p.closeButton = {w - m.closeWidth + 10, h - 75};
        break;
    }
    case CalendarLayout::PhoneLandscape: {
        float gridX = kLandscapeGridCentre * w;
        float monthY = h - 125;
        p.header = {kLandscapeSideCentre * w, headerY};
        p.monthLabel = {gridX, monthY};
        p.leftArrow = {gridX - 0.145f * w, monthY};
        p.rightArrow = {gridX + 0.145f * w, monthY};
        p.closeButton = {w - m.closeWidth + 10, h - 75};
        break;
    }
    case CalendarLayout::TabletLandscape: {
        float arrowY = 0.885f * h - 0.85f * m.headerHeight - 0.4f * m.arrowHeight;
        p.header = {0.5f * w, headerY};
        p.leftArrow = {0.3425f * w, arrowY};
        p.rightArrow = {0.6575f * w, arrowY};
        p.monthLabel = {0.5f * w, arrowY};
        p.closeButton = {w - m.closeWidth + 10, h - 100};
        break;
    }
    case CalendarLayout::TabletPortrait: {
        float arrowY = headerY - 0.85f * m.headerHeight - 0.4f * m.arrowHeight;
        p.header = {0.5f * w, headerY};
        p.leftArrow = {0.29f * w, arrowY};
        p.rightArrow = {0.71f * w, arrowY};
        p.monthLabel = {0.5f * w, arrowY};
        p.closeButton = {w - m.closeWidth + 10, h - 100};
        break;
    }
    }
    return p;
}

// x of weekday column 0..6 (and of every day cell in it).
inline float columnX(CalendarLayout layout, float w, int column) {
    switch (layout) {
    case CalendarLayout::PhonePortrait:
        return 0.11f * w + 0.13f * w * float(column);
    case CalendarLayout::PhoneLandscape:
        return (kLandscapeGridCentre - 3 * 0.068f) * w + 0.068f * w * float(column);
    case CalendarLayout::TabletLandscape:
        return 0.339f * w + 0.053f * w * float(column);
    case CalendarLayout::TabletPortrait:
        return 0.29f * w + 0.07f * w * float(column);
    }
    return 0;
}

// y of the weekday row under the month label.
inline float weekdayRowY(CalendarLayout layout, float monthY, float monthHeight) {
    switch (layout) {
    case CalendarLayout::PhonePortrait:
        return monthY - 1.75f * monthHeight;
    case CalendarLayout::PhoneLandscape:
        return monthY - 1.6f * monthHeight;
    case CalendarLayout::TabletLandscape:
    case CalendarLayout::TabletPortrait:
        return monthY - 3 * monthHeight;
    }
    return monthY;
}

// y of grid row 0..5; dayHeight is a day label's height.
inline float dayRowY(CalendarLayout layout, float weekdayY, float dayHeight, int row) {
    float step = 1.6f;
    switch (layout) {
    case CalendarLayout::PhonePortrait:
        break;
    case CalendarLayout::PhoneLandscape:
    case CalendarLayout::TabletLandscape:
    case CalendarLayout::TabletPortrait:
        step = 1.9f;
        break;
    }
    return weekdayY - step * dayHeight - float(row) * step * dayHeight;
}

// The info panel's result row, in the panel's own coordinates: the centre of the date, the left
// edge of "Moves:" and of the timer icon; the score caption ends at the centre. In phone
// landscape the column is narrow: the three pairs stand side by side with kResultGap between
// them, centred as a whole (measured: movesX and timerX are not used).
struct InfoRow {
    float centreX = 0, movesX = 0, timerX = 0;
    bool centredPairs = false;
};
inline constexpr float kResultGap = 44;

inline InfoRow infoRow(CalendarLayout layout, float w) {
    switch (layout) {
    case CalendarLayout::PhonePortrait:
        // Further left than the timer's mirror image: three-digit moves stay clear of "Score:".
        return {0.5f * w, 0.12f * w, 0.68f * w};
    case CalendarLayout::PhoneLandscape:
        return {kLandscapeSideCentre * w, 0, 0, true};
    case CalendarLayout::TabletLandscape:
        return {0.5f * w, 0.35f * w, 0.6f * w};
    case CalendarLayout::TabletPortrait:
        return {0.5f * w, 0.3f * w, 0.6f * w};
    }
    return {};
}

// A value stands this many caption (or timer icon) widths right of its caption's left edge.
inline constexpr float kValueOffset = 1.1f;

// The medal hangs from the foot of the date's shadow, clear of the date.
inline float medalTopY(float shadowY, float shadowHeight) {
    return shadowY - 0.5f * shadowHeight;
}

// y of the result row below the date label at dateY. Tablet portrait puts it under the medal,
// whose foot is at medalBottomY, leaving room for the row's labels (resultHeight tall).
inline float resultRowY(CalendarLayout layout, float dateY, float dateHeight, float medalBottomY,
                        float resultHeight) {
    if (layout == CalendarLayout::TabletPortrait) return medalBottomY - resultHeight;
    return dateY - float(int(2 * dateHeight));
}

// The play button and the info panel, from the y of the last grid row's day label (R): the panel
// as a whole stands panelHeight / 2 above the point it is placed at. In phone landscape both
// stand in the right-hand column, by the visible height.
inline engine::Vec2 playButtonPosition(CalendarLayout layout, engine::Size visible,
                                       float lastRowY) {
    if (layout == CalendarLayout::PhoneLandscape)
        return {kLandscapeSideCentre * visible.width, 0.27f * visible.height};
    return {0.5f * visible.width, 0.33f * lastRowY};
}

inline float infoPanelY(CalendarLayout layout, engine::Size visible, float lastRowY,
                        float panelHeight) {
    if (layout == CalendarLayout::PhoneLandscape) return 0.58f * visible.height; // the date's y
    return float(int(0.5f * panelHeight)) + 0.66f * lastRowY;
}

// Hit areas. An arrow answers in a rectangle of twice its size around it; a day cell in one built
// from the first day label's size (W, H), from x - 1.5 W to x + W and from y - H to y + H.
inline constexpr float kArrowHitScale = 2;
inline engine::Rect dayCellRect(engine::Vec2 centre, engine::Size firstLabel) {
    float w = float(int(firstLabel.width)), h = float(int(firstLabel.height));
    return {centre.x - 1.5f * w, centre.y - h, 2.5f * w, 2 * h};
}

} // namespace calendar_metrics
