// Board layout metrics on reference screens with a 100 x 140 card.
#include "layout/ResolutionUtils.h"

#include "LayoutFixture.h"

#include <array>

using engine::Size;
using engine::TargetPlatform;
using engine::Vec2;
using layout_test::Screen;

namespace {

// Checks the positions, steps and sizes that ResolutionUtils computes for piles, labels, buttons
// and the banner. A test makes a screen current with useScreen and then asks the shared
// ResolutionUtils instance for its metrics, so the screen has to be set before the first query.
// The parameterized tests take their expected points from tables with one entry per screen. The
// remaining tests change the screen, the card frame or a stored value midway and check what the
// same instance answers next.
constexpr float kTolerance = 0.001f;

::testing::AssertionResult near(const char* actualText, const char*, Vec2 actual, Vec2 expected) {
    // Each axis is compared on its own and the limit is inclusive. The tables round to four
    // decimals, which the tolerance absorbs: 750 / 14 = 53.571428... is written 53.5714.
    if (std::abs(actual.x - expected.x) <= kTolerance &&
        std::abs(actual.y - expected.y) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is (" << actual.x << ", " << actual.y << "), expected (" << expected.x
           << ", " << expected.y << ")";
}
// The predicate form reports the source text of the failing expression and still accepts a message
// streamed after it. A literal point must be written Vec2(x, y), because the preprocessor would
// split a bare {x, y} at its comma.
#define EXPECT_POINT(actual, expected) EXPECT_PRED_FORMAT2(near, actual, expected)

class BoardMetricsTest : public layout_test::LayoutFixture {
protected:
    ResolutionUtils* utils() const { return ResolutionUtils::getInstance(); }
};

struct PileCase {
    const char* name;
    Screen screen;
    // The height of the top row. The stock stands at it except on the landscape phone, where the
    // columns, the waste and foundation 0 do and the stock is 150 lower (540 to 390).
    float topMargin;
    // On the tablets and the landscape phone the columns divide the whole part of this: 894 div 7
    // = 127. The portrait phone divides its full width of 750 instead, not these 660.
    float columnsSpace;
    std::array<Vec2, 7> columns;
    Vec2 deck;
    std::array<Vec2, 3> waste;
    std::array<Vec2, 4> foundations;
    // 0.185 card heights, cut to a whole number: 0.185 x 140 = 25.9 gives 25.
    float columnStep;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PileCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PileCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only GetParam. TestWithParam would bring in a second testing::Test base
// beside the one of the fixture.
class PilePositionTest : public BoardMetricsTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(PilePositionTest, PlacesEveryPile) {
    const PileCase& c = GetParam();
    useScreen(c.screen);
    EXPECT_FLOAT_EQ(utils()->getTopMargin(), c.topMargin);
    EXPECT_NEAR(utils()->getAvailableColumnsSpace(), c.columnsSpace, kTolerance);
    for (int i = 0; i < 7; ++i)
        EXPECT_POINT(utils()->getColumnPosition(i), c.columns[i]) << "column " << i;
    EXPECT_POINT(utils()->getDeckPosition(), c.deck);
    for (int k = 0; k < 3; ++k)
        EXPECT_POINT(utils()->getDeckAvailableCardsPosition(k), c.waste[k]) << "waste slot " << k;
    for (int k = 0; k < 4; ++k)
        EXPECT_POINT(utils()->getSolutionPilePosition(k), c.foundations[k]) << "foundation " << k;
    EXPECT_FLOAT_EQ(utils()->getColumnCardOffset(), c.columnStep);
    // The half step is not cut to a whole number: 25 gives 12.5.
    EXPECT_FLOAT_EQ(utils()->getColumnNonFlippedCardOffset(), 0.5f * c.columnStep);
    // 0.3 card widths, the same on all four screens since the card is 100 wide. It is also the
    // distance between neighbouring waste slots, slot 0 being the rightmost: 213.5714, 183.5714,
    // 153.5714.
    EXPECT_NEAR(utils()->getDeckCardOffset(), 30, kTolerance);
}

// Except on the landscape phone, the columns start 1.04 card heights below the top row: 1.04 x 140
// = 145.6, so 1124 becomes 978.4 and 1738 becomes 1592.4.
INSTANTIATE_TEST_SUITE_P(
    Screens, PilePositionTest,
    ::testing::Values(
        // Seven equal shares of the width, the pile in the middle of each; the stock above
        // column 0, the waste fanned leftwards from 1.6 card widths, foundations over columns 3-6.
        PileCase{"PhonePortrait",
                 layout_test::phonePortrait(),
                 1124,
                 660,
                 {{{53.5714f, 978.4f},
                   {160.7143f, 978.4f},
                   {267.8571f, 978.4f},
                   {375, 978.4f},
                   {482.1429f, 978.4f},
                   {589.2857f, 978.4f},
                   {696.4286f, 978.4f}}},
                 {53.5714f, 1124},
                 {{{213.5714f, 1124}, {183.5714f, 1124}, {153.5714f, 1124}}},
                 {{{375, 1124}, {482.1429f, 1124}, {589.2857f, 1124}, {696.4286f, 1124}}},
                 25},
        // n = 894: steps of 894 div 7 = 127 from 220 + 894 div 14 = 283; stock top left with the
        // waste above it, foundations stacked at the right edge.
        PileCase{
            "PhoneLandscape",
            layout_test::phoneLandscape(),
            540,
            894,
            {{{283, 540}, {410, 540}, {537, 540}, {664, 540}, {791, 540}, {918, 540}, {1045, 540}}},
            {110, 390},
            {{{140, 540}, {110, 540}, {80, 540}}},
            {{{1224, 540}, {1224, 405}, {1224, 270}, {1224, 135}}},
            25},
        // n = 1489: x = 212 i + trunc(47 x 0.5) + 106.
        PileCase{"TabletPortrait",
                 layout_test::tabletPortrait(),
                 1738,
                 1489.92f,
                 {{{129, 1592.4f},
                   {341, 1592.4f},
                   {553, 1592.4f},
                   {765, 1592.4f},
                   {977, 1592.4f},
                   {1189, 1592.4f},
                   {1401, 1592.4f}}},
                 {129, 1738},
                 {{{289, 1738}, {259, 1738}, {229, 1738}}},
                 {{{765, 1738}, {977, 1738}, {1189, 1738}, {1401, 1738}}},
                 25},
        // n = 1822: x = 260 i + trunc(226 x 0.5) + 130.
        PileCase{"TabletLandscape",
                 layout_test::tabletLandscape(),
                 1226,
                 1822.72f,
                 {{{243, 1080.4f},
                   {503, 1080.4f},
                   {763, 1080.4f},
                   {1023, 1080.4f},
                   {1283, 1080.4f},
                   {1543, 1080.4f},
                   {1803, 1080.4f}}},
                 {243, 1226},
                 {{{403, 1226}, {373, 1226}, {343, 1226}}},
                 {{{1023, 1226}, {1283, 1226}, {1543, 1226}, {1803, 1226}}},
                 25}),
    [](const auto& info) { return std::string(info.param.name); });

// With a very tall card the height bound of the column step wins over 0.185 card heights, and
// each class bounds it differently.
struct StepCase {
    // Becomes the last part of the test name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    Screen screen;
    float step;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnStepTest : public BoardMetricsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ColumnStepTest, TallCardIsBoundedByTheColumnHeight) {
    const StepCase& c = GetParam();
    // Registering the name again replaces the usual 100 x 140 frame. With that card the cap is 25
    // and smaller than the height bound on these screens, so the bound would go untested; a height
    // of 1000 lifts the cap to 185.
    layout_test::registerFrame("card_back.png", 100, 1000); // cap = trunc(185)
    useScreen(c.screen);
    EXPECT_FLOAT_EQ(utils()->getColumnCardOffset(), c.step);
    EXPECT_FLOAT_EQ(utils()->getColumnNonFlippedCardOffset(), 0.5f * c.step);
}

// The 25 of TabletLandscape equals the ordinary step only by coincidence: here it comes from 486
// div 19, not from the cap, which is 185 for this card.
INSTANTIATE_TEST_SUITE_P(Screens, ColumnStepTest,
                         ::testing::Values(
                             // y0 = 1124 - 1040 = 84: trunc(84 + 500 / 19) = 110.
                             StepCase{"PhonePortrait", layout_test::phonePortrait(), 110},
                             // y0 = 540: trunc(540 + 500 / 19) = 566 leaves the cap.
                             StepCase{"PhoneLandscape", layout_test::phoneLandscape(), 185},
                             // y0 = 1738 - 1040 = 698: 698 div 19 = 36.
                             StepCase{"TabletPortrait", layout_test::tabletPortrait(), 36},
                             // y0 = 1226 - 1040 = 186: trunc(186 + 300) div 19 = 25.
                             StepCase{"TabletLandscape", layout_test::tabletLandscape(), 25}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HudCase {
    const char* name;
    Screen screen;
    // The tables fill these by position and all six have the same type, so a changed order here
    // would still compile and compare the wrong points.
    Vec2 time, score, moves, restart, menu, undo;
};
void PrintTo(const HudCase& c, std::ostream* os) {
    *os << c.name;
}

class HudPositionTest : public BoardMetricsTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudPositionTest, PlacesLabelsAndButtons) {
    const HudCase& c = GetParam();
    useScreen(c.screen);
    // An odd width tells whole division from a true half. The time label stands at 375 - 50 = 325
    // on the portrait phone; with 50.5 it would be 324.5, far outside the tolerance.
    const int width = 101; // w div 2 = 50
    EXPECT_POINT(utils()->getTimeLabelPosition(width), c.time);
    EXPECT_POINT(utils()->getScoreLabelPosition(width), c.score);
    EXPECT_POINT(utils()->getMovesLabelPosition(width), c.moves);
    EXPECT_POINT(utils()->getMovesLabelPosition(0), c.moves) << "the width is not used";
    EXPECT_POINT(utils()->getRestartButtonPosition(), c.restart);
    EXPECT_POINT(utils()->getMenuButtonPosition(), c.menu);
    EXPECT_POINT(utils()->getUndoButtonPosition(width), c.undo);
    EXPECT_POINT(utils()->getUndoButtonPosition(0), c.undo) << "the width is not used";
}

// Menu and undo mirror each other, so their x values add up to the screen width: 20 + 730 = 750,
// 110 + 1224 = 1334. On the tablets the menu x is half the width minus the banner's side offset
// plus 100: 768 - 810 + 100 = 58, and 768 - 628 + 100 = 240 on the iPad Pro. The button height
// there follows the banner too: 180 + 70 = 250 against 137 + 70 = 207.
INSTANTIATE_TEST_SUITE_P(
    Screens, HudPositionTest,
    ::testing::Values(
        HudCase{"PhonePortrait",
                layout_test::phonePortrait(),
                {325, 1244},
                {628.8f, 1244},
                {20, 1244},
                {375, 170},
                {20, 170},
                {730, 170}},
        // 1125 x 2436 at the phone design resolution: 750 x 1624 points, buttons raised to 240.
        HudCase{"IphoneX",
                {{1125, 2436}, {750, 1334}, TargetPlatform::IPhone, 458},
                {325, 1534},
                {628.8f, 1534},
                {20, 1534},
                {375, 240},
                {20, 240},
                {730, 240}},
        HudCase{"PhoneLandscape",
                layout_test::phoneLandscape(),
                {617, 668},
                {1174, 670},
                {36, 670},
                {110, 170}, // restart above the menu button, not under it
                {110, 50},
                {1224, 50}},
        HudCase{"TabletPortrait",
                layout_test::tabletPortrait(),
                {718, 1953},
                {1351, 1953},
                {84, 1953},
                {768, 250},
                {58, 250},
                {1478, 250}},
        HudCase{"TabletLandscape",
                layout_test::tabletLandscape(),
                {974, 1446},
                {1753, 1446},
                {198, 1446},
                {1024, 250},
                {314, 250},
                {1734, 250}},
        // 2048 x 2732 at 1536 wide: 1536 x 2049 points; the smaller banner moves the buttons.
        HudCase{"IpadPro",
                {{2048, 2732}, {1536, 2048}, TargetPlatform::IPad, 264},
                {718, 1954},
                {1351, 1954},
                {84, 1954},
                {768, 207},
                {240, 207},
                {1296, 207}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardMetricsTest, BannerMetricsShrinkOnlyOnTheIpadPro) {
    useScreen({{2048, 2732}, {1536, 2048}, TargetPlatform::IPad, 264});
    EXPECT_FLOAT_EQ(utils()->getBannerHeight(), 137);
    EXPECT_FLOAT_EQ(utils()->getBannerSideImageOffsetX(), 628);
    // Changing the screen inside the test shows that the banner values belong to the current
    // screen and are not kept from the iPad Pro.
    useScreen(layout_test::tabletPortrait());
    EXPECT_FLOAT_EQ(utils()->getBannerHeight(), 180);
    EXPECT_FLOAT_EQ(utils()->getBannerSideImageOffsetX(), 810);

    EXPECT_EQ(utils()->getBannerSideImage(0), "banner_side_left.png");
    EXPECT_EQ(utils()->getBannerSideImage(1), "banner_side_right.png");
    // A negative index gives the right image as 1 does, so the left one is chosen by equality with
    // 0 and not by a comparison such as index < 1.
    EXPECT_EQ(utils()->getBannerSideImage(-1), "banner_side_right.png");
}

TEST_F(BoardMetricsTest, CardSizeIsReadAfreshFromTheBackFrame) {
    useScreen(layout_test::phonePortrait());
    EXPECT_EQ(utils()->getCardSize(), Size(100, 140));
    // No screen is set again after this, so a card size remembered from the first read would still
    // be 100 x 140. The waste step has to follow as well: 0.3 x 120 = 36.
    layout_test::registerFrame("card_back.png", 120, 168);
    EXPECT_EQ(utils()->getCardSize(), Size(120, 168));
    EXPECT_NEAR(utils()->getDeckCardOffset(), 36, kTolerance);
}

TEST_F(BoardMetricsTest, MetricsFollowARotationWithoutBeingReset) {
    useScreen(layout_test::phonePortrait());
    EXPECT_POINT(utils()->getColumnPosition(0), Vec2(53.5714f, 978.4f));
    // Nothing but the screen changes between the two readings, so a column position cached for the
    // portrait phone would show up here as 53.5714 instead of 283.
    useScreen(layout_test::phoneLandscape());
    EXPECT_POINT(utils()->getColumnPosition(0), Vec2(283, 540));
    EXPECT_POINT(utils()->getTimeLabelPosition(101), Vec2(617, 668));
}

TEST_F(BoardMetricsTest, VignetteScalingStartsAtZeroAndKeepsWhatIsSet) {
    EXPECT_EQ(utils()->getVignetteScaling(), Vec2(0, 0));
    utils()->setVignetteScaling({1.25f, 0.75f});
    EXPECT_EQ(utils()->getVignetteScaling(), Vec2(1.25f, 0.75f));
    // The value is stored on the shared instance, so it is put back for any later reader,
    // including a repeated run of this test, which expects zero at its start. The checks above do
    // not abort the test, so this line is reached even when one fails.
    utils()->setVignetteScaling({0, 0});
}

} // namespace
