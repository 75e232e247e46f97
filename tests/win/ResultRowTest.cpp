// The win screen's result row on a phone: long results push the pairs apart instead of running
// into each other, and results that fit stay where the layout puts them.
#include "layout/WinScreenMetrics.h"

#include <gtest/gtest.h>

namespace {
win_metrics::WinScreenMeasures phone(bool portrait, float movesWidth, float scoreWidth) {
    win_metrics::WinScreenMeasures m;
    m.visible = portrait ? engine::Size(750, 1334) : engine::Size(1334, 750);
    m.portrait = portrait;
    m.frameHeight = 300;
    m.movesHeight = 40;
    m.highScoreRow = {300, 50};
    m.trophyWidth = 50;
    m.movesCaptionWidth = 100;
    m.scoreCaptionWidth = 95;
    m.movesValueWidth = movesWidth;
    m.scoreValueWidth = scoreWidth;
    m.timeWidth = 80;
    m.timerIconWidth = 30;
    m.mainButtonWidth = 480;
    return m;
}
} // namespace

TEST(WinResultRow, PairsNeverOverlapAndShortResultsKeepTheirPlaces) {
    for (bool portrait : {true, false}) {
        win_metrics::WinScreenPlacement shortResult =
            win_metrics::placeWinScreen(phone(portrait, 20, 20));
        for (float width : {20.0f, 70.0f, 140.0f}) {
            win_metrics::WinScreenMeasures m = phone(portrait, width, width);
            win_metrics::WinScreenPlacement p = win_metrics::placeWinScreen(m);
            EXPECT_LT(p.movesValue.x + m.movesValueWidth, p.scoreCaption.x) << width;
            EXPECT_LT(p.scoreValue.x + m.scoreValueWidth, p.timerIcon.x - 0.5f * m.timerIconWidth)
                << width;
            EXPECT_EQ(p.scoreCaption.x, shortResult.scoreCaption.x) << "the score stays centred";
        }
        // Short results: the moves and the time stand 0.55 (portrait) or 0.75 and 0.6 (landscape)
        // main-button widths from the centre.
        const float centre = portrait ? 375 : 667;
        EXPECT_FLOAT_EQ(shortResult.movesCaption.x, centre - (portrait ? 0.55f : 0.75f) * 480);
        EXPECT_FLOAT_EQ(shortResult.timeValue.x, centre + (portrait ? 0.55f : 0.6f) * 480);
    }
}
