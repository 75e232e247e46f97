// Placement of the win screen's elements in the four screen classes.
#include "layout/WinScreenMetrics.h"

#include <algorithm>
#include <cmath>

namespace win_metrics {

namespace {

// The animation's centre as shares of the visible size.
constexpr engine::Vec2 kAnimationPortrait{0.5f, 0.62f};
constexpr engine::Vec2 kAnimationLandscape{0.25f, 0.5f};

// The base line, from which the rows below the animation are measured: in portrait this many
// frame heights below the animation's centre, in landscape a share of the visible height.
constexpr float kBaseBelowAnimationTablet = 0.42f;
constexpr float kBaseBelowAnimationPhone = 0.4f;
constexpr float kBaseLandscapeTablet = 0.125f;
constexpr float kBaseLandscapePhone = 0.1f;

// The result row: three caption heights below the base line, lifted by this many points (a phone
// in landscape keeps it on the base line).
constexpr float kResultRowDrop = 3;
constexpr float kResultRowLiftTablet = 140;
constexpr float kResultRowLiftPhonePortrait = 90;

// A value stands this many caption widths right of its caption's left edge; the timer icon's
// centre this many time widths left of the time's right edge.
constexpr float kValueAfterCaption = 1.1f;
constexpr float kIconBeforeTime = 1.3f;

// Buttons in portrait: main, share and leaderboard this many caption heights below the base line.
constexpr float kMainDropTablet = 3, kShareDropTablet = 5, kLeaderboardDropTablet = 7;
constexpr float kMainDropPhone = 4, kShareDropPhone = 6, kLeaderboardDropPhone = 8;

// Landscape: the column of the high-score row and the buttons as a share of the visible width,
// the row's height as a share of the visible height, and the buttons this many row heights below
// it. On a tablet the row also moves left by a fifth of the trophy's width.
constexpr float kRightColumnTablet = 0.75f;
constexpr float kRightColumnPhone = 0.7f;
constexpr float kRowHeightLandscape = 0.75f;
constexpr float kRowTrophyShiftTablet = 0.2f;
constexpr float kMainDropRowsTablet = 2.5f, kShareDropRowsTablet = 5,
                kLeaderboardDropRowsTablet = 7.5f;
constexpr float kMainDropRowsPhone = 1.5f, kShareDropRowsPhone = 3.3f,
                kLeaderboardDropRowsPhone = 5.1f;

// Result row on a tablet: the moves a quarter of the width in, the time a quarter from the right,
// each pushed out by the timer icon's width.
constexpr float kMovesColumnTablet = 0.25f;
constexpr float kTimeColumnTablet = 0.75f;

// Result row on a phone: the moves and the time this many main-button widths left and right of
// the centre; in landscape the score caption stands 1.2 of its widths left of the centre.
constexpr float kMovesOffsetPhonePortrait = 0.55f, kTimeOffsetPhonePortrait = 0.55f;
constexpr float kMovesOffsetPhoneLandscape = 0.75f, kTimeOffsetPhoneLandscape = 0.6f;
constexpr float kScoreCaptionLandscape = 1.2f;

// The high-score row.
constexpr float kValueAfterLabel = 1.05f;
constexpr float kLabelAfterTrophy = 1.55f;

float floorOf(float v) {
    return std::floor(v);
}

} // namespace

float backgroundScale(engine::Size visible, engine::Size image) {
    if (image.height <= 0) return 1;
    return std::max(visible.width, visible.height) / image.height;
}

HighScoreRowPlacement placeHighScoreRow(bool newHighScore, float labelWidth, float trophyWidth) {
    HighScoreRowPlacement row;
    if (newHighScore) {
        row.label = {kLabelAfterTrophy * trophyWidth, 0};
        return row;
    }
    row.value = {kValueAfterLabel * labelWidth, 0};
    return row;
}

namespace {
// A long result (three-digit moves, a long score) would run into the pair beside it: the moves
// pair moves left and the time right, each until it keeps this gap, a share of the score
// caption's width. Results that fit stay where the rules above put them.
constexpr float kResultPairGap = 0.25f;

void keepResultPairsApart(const WinScreenMeasures& m, WinScreenPlacement& p) {
    const float gap = kResultPairGap * m.scoreCaptionWidth;
    const float movesOverlap = p.movesValue.x + m.movesValueWidth + gap - p.scoreCaption.x;
    if (movesOverlap > 0) {
        p.movesCaption.x -= movesOverlap;
        p.movesValue.x -= movesOverlap;
    }
    const float iconLeft = p.timerIcon.x - 0.5f * m.timerIconWidth;
    const float timeOverlap = p.scoreValue.x + m.scoreValueWidth + gap - iconLeft;
    if (timeOverlap > 0) {
        p.timerIcon.x += timeOverlap;
        p.timeValue.x += timeOverlap;
    }
}
} // namespace

WinScreenPlacement placeWinScreen(const WinScreenMeasures& m) {
    const float w = m.visible.width, h = m.visible.height, M = m.movesHeight;
    const float rowWidth = floorOf(m.highScoreRow.width),
                rowHeight = floorOf(m.highScoreRow.height);
    WinScreenPlacement p;

    engine::Vec2 share = m.portrait ? kAnimationPortrait : kAnimationLandscape;
    p.animation = {share.x * w, share.y * h};

    float base = 0;
    if (m.portrait)
        base = p.animation.y -
               (m.tablet ? kBaseBelowAnimationTablet : kBaseBelowAnimationPhone) * m.frameHeight;
    else
        base = (m.tablet ? kBaseLandscapeTablet : kBaseLandscapePhone) * h;
    base = floorOf(base);

    float resultY = base;
    if (m.tablet)
        resultY = floorOf(base - kResultRowDrop * M + kResultRowLiftTablet);
    else if (m.portrait)
        resultY = floorOf(base - kResultRowDrop * M + kResultRowLiftPhonePortrait);

    if (m.tablet) {
        p.movesCaption = {kMovesColumnTablet * w - m.timerIconWidth, resultY};
        p.scoreCaption = {0.5f * w - m.scoreCaptionWidth, resultY};
        p.timeValue = {kTimeColumnTablet * w + m.timerIconWidth, resultY};
        if (m.portrait) {
            p.highScoreRow = {0.5f * w - 0.5f * rowWidth, base};
            p.mainButton = {0.5f * w, base - kMainDropTablet * M};
            p.shareButton = {0.5f * w, base - kShareDropTablet * M};
            p.leaderboardButton = {0.5f * w, base - kLeaderboardDropTablet * M};
        } else {
            const float x = kRightColumnTablet * w, rowY = kRowHeightLandscape * h;
            p.highScoreRow = {x - 0.5f * rowWidth - kRowTrophyShiftTablet * m.trophyWidth, rowY};
            p.mainButton = {x, rowY - kMainDropRowsTablet * rowHeight};
            p.shareButton = {x, rowY - kShareDropRowsTablet * rowHeight};
            p.leaderboardButton = {x, rowY - kLeaderboardDropRowsTablet * rowHeight};
        }
    } else if (m.portrait) {
        p.highScoreRow = {0.5f * w - 0.5f * rowWidth, base};
        p.mainButton = {0.5f * w, base - kMainDropPhone * M};
        p.shareButton = {0.5f * w, base - kShareDropPhone * M};
        p.leaderboardButton = {0.5f * w, base - kLeaderboardDropPhone * M};
        p.scoreCaption = {0.5f * w - m.scoreCaptionWidth, resultY};
        p.movesCaption = {0.5f * w - kMovesOffsetPhonePortrait * m.mainButtonWidth, resultY};
        p.timeValue = {0.5f * w + kTimeOffsetPhonePortrait * m.mainButtonWidth, resultY};
    } else {
        const float x = kRightColumnPhone * w, rowY = kRowHeightLandscape * h;
        p.highScoreRow = {x - 0.5f * rowWidth, rowY};
        p.mainButton = {x, rowY - kMainDropRowsPhone * rowHeight};
        p.shareButton = {x, rowY - kShareDropRowsPhone * rowHeight};
        p.leaderboardButton = {x, rowY - kLeaderboardDropRowsPhone * rowHeight};
        p.scoreCaption = {0.5f * w - kScoreCaptionLandscape * m.scoreCaptionWidth, resultY};
        p.movesCaption = {0.5f * w - kMovesOffsetPhoneLandscape * m.mainButtonWidth, resultY};
        p.timeValue = {0.5f * w + kTimeOffsetPhoneLandscape * m.mainButtonWidth, resultY};
    }
    p.movesValue = {p.movesCaption.x + kValueAfterCaption * m.movesCaptionWidth, resultY};
    p.scoreValue = {p.scoreCaption.x + kValueAfterCaption * m.scoreCaptionWidth, resultY};
    p.timerIcon = {p.timeValue.x - kIconBeforeTime * m.timeWidth, resultY};
    keepResultPairsApart(m, p);
    return p;
}

} // namespace win_metrics
