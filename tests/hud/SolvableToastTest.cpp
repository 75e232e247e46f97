// The solvable toast: shown once per daily-challenge start, readable from 3 s to 6 s, gone at 7 s,
// laid out for the screen it is shown on.
#include "HudFixture.h"

#include "platform/engine/LayerColor.h"

using hud_test::HudWorld;
using hud_test::Screen;

namespace {
const char* const kToastNodes[] = {"toastText", "toastLeft", "toastRight", "toastBg"};

engine::Node* toastText(HudWorld& game) {
    return game.hud()->getChildByName("toastText");
}

int toastNodeCount(HudWorld& game) {
    int count = 0;
    for (const char* name : kToastNodes)
        if (game.hud()->getChildByName(name)) ++count;
    return count;
}

TEST(SolvableToast, ADailyChallengeShowsItForSevenSeconds) {
    HudWorld game;
    game.startDailyChallenge(0);
    ASSERT_TRUE(game.hud()->isToastShowing());
    EXPECT_EQ(toastNodeCount(game), 4);
    EXPECT_EQ(toastText(game)->getLocalZOrder(), 999);

    game.world().seconds(2.9);
    EXPECT_EQ(toastText(game)->getOpacity(), 0);
    game.world().seconds(0.5); // 3.4 s
    EXPECT_EQ(toastText(game)->getOpacity(), 255);
    game.world().seconds(2.5); // 5.9 s
    EXPECT_EQ(toastText(game)->getOpacity(), 255);
    game.world().seconds(1.0); // 6.9 s
    EXPECT_TRUE(game.hud()->isToastShowing());
    EXPECT_EQ(toastNodeCount(game), 4);
    game.world().seconds(0.2); // 7.1 s
    EXPECT_FALSE(game.hud()->isToastShowing());
    EXPECT_EQ(toastNodeCount(game), 0);
}

TEST(SolvableToast, TwoDailyChallengesWithinItShowOneToast) {
    HudWorld game;
    game.startDailyChallenge(0);
    engine::Node* first = toastText(game);
    game.world().seconds(3);
    game.startDailyChallenge(1);
    EXPECT_EQ(toastText(game), first);
    EXPECT_EQ(toastNodeCount(game), 4);
    game.world().seconds(4.1); // 7.1 s after the first start
    EXPECT_FALSE(game.hud()->isToastShowing());
    EXPECT_EQ(toastNodeCount(game), 0);
    game.world().seconds(5);
    EXPECT_EQ(toastNodeCount(game), 0);

    // Once it is gone, the next challenge shows it again.
    game.startDailyChallenge(2);
    EXPECT_TRUE(game.hud()->isToastShowing());
}

TEST(SolvableToast, RegularGamesShowNone) {
    HudWorld game;
    EXPECT_FALSE(game.hud()->isToastShowing());
    GameManager::getInstance()->startNewGame(-1, "", false);
    GameManager::getInstance()->startNewGame(-2, "", false);
    EXPECT_FALSE(game.hud()->isToastShowing());
    EXPECT_EQ(toastNodeCount(game), 0);
}

TEST(SolvableToast, ARotationStartsItAgainForTheNewScreen) {
    HudWorld game;
    game.startDailyChallenge(0);
    game.world().seconds(5);
    game.world().host().resize(1334, 750);
    EXPECT_TRUE(game.hud()->isToastShowing());
    EXPECT_EQ(toastNodeCount(game), 4);
    EXPECT_EQ(toastText(game)->getPosition(), engine::Vec2(667, 378));
    EXPECT_EQ(toastText(game)->getOpacity(), 0); // from the beginning
    game.world().seconds(6.9);
    EXPECT_TRUE(game.hud()->isToastShowing());
    game.world().seconds(0.2);
    EXPECT_FALSE(game.hud()->isToastShowing());
    EXPECT_EQ(toastNodeCount(game), 0);
}

struct ToastCase {
    const char* name;
    Screen screen;
    float x0, y0;   // centre: half the width, three band heights up
    float xL, xR;   // where the side images stand while it is open
    float height;   // the band: 180 x 0.7 on a phone, 180 on a tablet
    float maxWidth; // the text's line width
};

class ToastLayoutTest : public ::testing::TestWithParam<ToastCase> {};

TEST_P(ToastLayoutTest, OpensBetweenItsSideImages) {
    const ToastCase& c = GetParam();
    HudWorld game(c.screen);
    game.startDailyChallenge(0);
    auto* band = game.hud()->getChildByName("toastBg");
    auto* left = game.hud()->getChildByName("toastLeft");
    auto* right = game.hud()->getChildByName("toastRight");
    auto* text = dynamic_cast<engine::Label*>(toastText(game));
    ASSERT_TRUE(band && left && right && text);
    EXPECT_EQ(band->getPosition(), engine::Vec2(c.x0, c.y0));
    EXPECT_EQ(band->getContentSize(), engine::Size(0, c.height));
    EXPECT_EQ(left->getScale(), 0);

    game.world().seconds(4.5); // fully open
    EXPECT_EQ(band->getContentSize(), engine::Size(c.xR - c.xL, c.height));
    EXPECT_EQ(left->getPosition(), engine::Vec2(c.xL, c.y0));
    EXPECT_EQ(right->getPosition(), engine::Vec2(c.xR, c.y0));
    EXPECT_FLOAT_EQ(left->getScale(), c.screen.platform == engine::TargetPlatform::IPad ? 1 : 0.7f);
    // The side images frame the band: their inner edges meet its ends (within the half point
    // lost to whole-point positions).
    EXPECT_NEAR(left->getBoundingBox().getMaxX(), band->getBoundingBox().getMinX(), 0.5);
    EXPECT_NEAR(right->getBoundingBox().getMinX(), band->getBoundingBox().getMaxX(), 0.5);
    EXPECT_LE(text->getContentSize().width, c.maxWidth + 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ToastLayoutTest,
    ::testing::Values(ToastCase{"PhonePortrait", hud_test::kPhonePortrait, 375, 378, 112, 637, 126,
                                (637 - 75) - (75 + 112)},
                      ToastCase{"TabletLandscape", hud_test::kTabletLandscape, 1024, 540, 409, 1638,
                                180, (1638 - 204.8f) - (204.8f + 409)}),
    [](const ::testing::TestParamInfo<ToastCase>& info) { return info.param.name; });
} // namespace
