// Where the HUD puts its buttons, labels and banner frame in each screen class and after a
// rotation, and that everything it shows is found among the assets.
#include "HudFixture.h"

#include "engine_services/LogCapture.h"

#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"

using hud_test::HudWorld;
using hud_test::Screen;

namespace {
constexpr float kTolerance = 0.01f;

engine::Node* groupOf(GameUI* hud, const std::string& caption) {
    engine::Label* label = hud_test::findLabel(hud, caption);
    return label ? label->getParent() : nullptr;
}

int groupWidth(const engine::Node* group) {
    return int(group->getCascadeBoundingBox().size.width);
}

// Checks every element of the HUD against the layout metrics of the current screen.
void expectLaidOutByTheMetrics(HudWorld& game) {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    GameUI* hud = game.hud();
    ASSERT_NE(hud, nullptr);
    float w = engine::Director::getInstance()->getVisibleSize().width;

    engine::Rect menu = game.target("hud.menu");
    engine::Rect undo = game.target("hud.undo");
    engine::Rect restart = game.target("hud.restart");
    engine::Vec2 menuAt = layout->getMenuButtonPosition();
    engine::Vec2 undoAt = layout->getUndoButtonPosition(int(undo.size.width));
    engine::Vec2 restartAt = layout->getRestartButtonPosition();
    EXPECT_NEAR(menu.getMidY(), menuAt.y, kTolerance);
    EXPECT_NEAR(undo.getMidY(), undoAt.y, kTolerance);
    if (layout->shouldUseAlternativeLayout()) {
        // All three centred on their places; restart stands clear of the menu button.
        EXPECT_NEAR(menu.getMidX(), menuAt.x, kTolerance);
        EXPECT_NEAR(undo.getMidX(), undoAt.x, kTolerance);
        EXPECT_NEAR(restart.getMidX(), restartAt.x, kTolerance);
        EXPECT_NEAR(restart.getMidY(), restartAt.y, kTolerance);
        EXPECT_FALSE(restart.intersectsRect(menu));
    } else {
        EXPECT_NEAR(restart.getMidX(), restartAt.x, kTolerance);
        EXPECT_NEAR(restart.getMidY(), restartAt.y, kTolerance);
        EXPECT_NEAR(menu.getMinX(), menuAt.x, kTolerance); // anchored at its left edge
        EXPECT_NEAR(undo.getMaxX(), undoAt.x, kTolerance); // anchored at its right edge
    }
    for (const engine::Rect& box : {menu, undo, restart}) {
        EXPECT_GT(box.size.width, 0);
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), w);
    }

    engine::Node* moves = groupOf(hud, "Moves:");
    engine::Node* score = groupOf(hud, "Score:");
    engine::Node* time = hud->getChildByTag(GameUI::kTimeGroupTag);
    ASSERT_TRUE(moves && score && time);
    EXPECT_EQ(time->getLocalZOrder(), 1);
    EXPECT_EQ(moves->getPosition(), layout->getMovesLabelPosition(groupWidth(moves)));
    EXPECT_EQ(score->getPosition(), layout->getScoreLabelPosition(groupWidth(score)));
    EXPECT_EQ(time->getPosition(), layout->getTimeLabelPosition(groupWidth(time)));

    // The value follows its caption with a gap of 10 points.
    engine::Label* movesCaption = hud_test::findLabel(hud, "Moves:");
    engine::Label* movesValue = hud_test::findLabel(moves, hud->getMovesText());
    ASSERT_TRUE(movesCaption && movesValue);
    EXPECT_FLOAT_EQ(movesValue->getPositionX(), movesCaption->getContentSize().width + 10);

    // The three groups sit side by side on the top bar, on screen and apart.
    engine::Rect movesBox = moves->getCascadeBoundingBox();
    engine::Rect timeBox = time->getCascadeBoundingBox();
    engine::Rect scoreBox = score->getCascadeBoundingBox();
    EXPECT_GE(movesBox.getMinX(), 0);
    EXPECT_LT(movesBox.getMaxX(), timeBox.getMinX());
    EXPECT_LT(timeBox.getMaxX(), scoreBox.getMinX());
    EXPECT_LE(scoreBox.getMaxX(), w);
}

class HudLayoutTest : public ::testing::TestWithParam<Screen> {};

TEST_P(HudLayoutTest, FollowsTheMetricsAndShowsTheGameValues) {
    HudWorld game(GetParam());
    expectLaidOutByTheMetrics(game);
    EXPECT_EQ(game.hud()->getMovesText(), "0");
    EXPECT_EQ(game.hud()->getTimeText(), "00:00");
    EXPECT_EQ(game.hud()->getScoreText(), "0");
}

TEST_P(HudLayoutTest, EveryFileOfTheHudPopupAndToastIsFound) {
    LogCapture log;
    HudWorld game(GetParam());
    game.startDailyChallenge(0);
    game.world().seconds(4);
    for (const auto& [target, box] : game.hud()->getTargets()) { // the pressed looks
        game.press(game.centreOf(target));
        game.release({0.5f * engine::Director::getInstance()->getVisibleSize().width, 700});
    }
    game.hud()->showRestartPopup();
    game.press(game.centreOf("restart.ok"));
    game.release(game.centreOf("restart.ok"));
    game.world().seconds(1);

    for (const std::string& line : log.lines) {
        if (line.find("missing") == std::string::npos) continue;
        for (const char* own :
             {"btn_", "ic_timer", "banner_side", "restart_", "fonts/", "dailyChallenge3DrawGames"})
            EXPECT_EQ(line.find(own), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(hud_test::kPhonePortrait, hud_test::kPhoneLandscape,
                                           testing_support::kWidePhoneLandscape,
                                           hud_test::kTabletPortrait, hud_test::kTabletLandscape),
                         hud_test::screenName);

// A phone held sideways, whatever its width: the foundations overlap no more than their empty
// slots' soft edge and the stock stands clear of the restart button, as on a 16:9 screen.
class PhoneLandscapeBoard : public ::testing::TestWithParam<Screen> {};

TEST_P(PhoneLandscapeBoard, PilesStandApartAndClearOfTheButtons) {
    HudWorld game(GetParam());
    game.world().seconds(4);
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    ASSERT_TRUE(layout->shouldUseAlternativeLayout());
    const engine::Size card = layout->getCardSize();
    for (int k = 0; k + 1 < 4; ++k) {
        const float step =
            layout->getSolutionPilePosition(k).y - layout->getSolutionPilePosition(k + 1).y;
        EXPECT_GE(step, 0.95f * card.height) << "foundations " << k << " and " << k + 1;
    }
    const engine::Vec2 stock = layout->getDeckPosition();
    const engine::Rect restart = game.target("hud.restart");
    EXPECT_GT(stock.y - 0.5f * card.height, restart.getMaxY());
    const engine::Rect undo = game.target("hud.undo");
    EXPECT_LE(undo.getMaxX(), engine::Director::getInstance()->getVisibleSize().width);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PhoneLandscapeBoard,
    ::testing::Values(
        hud_test::kPhoneLandscape, testing_support::kWidePhoneLandscape,
        Screen{"AndroidTwentyByNine", {2400, 1080}, engine::TargetPlatform::Android, 420},
        Screen{"TwentyOneByNine", {2520, 1080}, engine::TargetPlatform::Android, 400}),
    hud_test::screenName);

struct Rotation {
    const char* name;
    Screen from;
    engine::Size to;
};

class HudRotationTest : public ::testing::TestWithParam<Rotation> {};

TEST_P(HudRotationTest, LaysItselfOutAgainForTheNewScreen) {
    HudWorld game(GetParam().from);
    game.world().host().resize(int(GetParam().to.width), int(GetParam().to.height));
    game.world().frames(1);
    expectLaidOutByTheMetrics(game);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HudRotationTest,
    ::testing::Values(Rotation{"PhoneToLandscape", hud_test::kPhonePortrait, {1334, 750}},
                      Rotation{"PhoneToPortrait", hud_test::kPhoneLandscape, {750, 1334}},
                      Rotation{"TabletToLandscape", hud_test::kTabletPortrait, {2048, 1536}},
                      Rotation{"TabletToPortrait", hud_test::kTabletLandscape, {1536, 2048}}),
    [](const ::testing::TestParamInfo<Rotation>& info) { return info.param.name; });

// The translucent band of the banner frame: the HUD's colour layer as tall as the banner.
engine::LayerColor* bannerBand(GameUI* hud) {
    float height = ResolutionUtils::getInstance()->getBannerHeight();
    for (const auto& child : hud->getChildren())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get());
            layer && layer->isVisible() && layer->getContentSize().height == height)
            return layer;
    return nullptr;
}

struct BannerCase {
    const char* name;
    Screen screen;
    float bandX;
    float bandWidth;
};

class BannerFrameTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerFrameTest, FramesTheBannerOnTablets) {
    HudWorld game(GetParam().screen);
    engine::LayerColor* band = bannerBand(game.hud());
    if (GetParam().bandWidth == 0) {
        EXPECT_EQ(band, nullptr);
        return;
    }
    ASSERT_NE(band, nullptr);
    EXPECT_NEAR(band->getPositionX(), GetParam().bandX, kTolerance);
    EXPECT_NEAR(band->getPositionY(), 0, kTolerance);
    EXPECT_NEAR(band->getContentSize().width, GetParam().bandWidth, kTolerance);
}

// Side images are 64 points wide (180 high). Other tablets: S = 810, the left image centred at
// 0.5 w - S; the band from its centre + 32 over w - 2 x - 64. iPad Pro: S = 628, B = 137, the left
// image's left edge at 0.5 w - S - 16, scaled by 137 / 180; the band from its right edge, 0.51 x
// 64 narrower.
INSTANTIATE_TEST_SUITE_P(
    Screens, BannerFrameTest,
    ::testing::Values(BannerCase{"PhonePortrait", hud_test::kPhonePortrait, 0, 0},
                      BannerCase{"PhoneLandscape", hud_test::kPhoneLandscape, 0, 0},
                      BannerCase{"TabletPortrait", hud_test::kTabletPortrait, -10, 1556},
                      BannerCase{"TabletLandscape", hud_test::kTabletLandscape, 246, 1556},
                      BannerCase{
                          "IpadProPortrait",
                          {"IpadProPortrait", {2048, 2732}, engine::TargetPlatform::IPad, 264},
                          124 + 64 * 137.0f / 180,
                          1536 - 2 * 124 - 64 - 0.51f * 64}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });
} // namespace
