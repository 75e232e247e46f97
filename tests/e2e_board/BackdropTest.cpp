// The board's backdrop in every screen class: the vignette, stored small, is drawn scaled up over
// the area it darkens (a square of the design height on a tablet, the screen on a phone), and the
// foundations' cut-outs take the same scaling.
#include "BoardFixture.h"

#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "support/ScreenClasses.h"

using namespace board_test;
using testing_support::Screen;

namespace {
class Backdrop : public BoardFixture, public ::testing::WithParamInterface<Screen> {
protected:
    Backdrop()
        : BoardFixture({.frame = GetParam().frame,
                        .dpi = GetParam().dpi,
                        .platform = GetParam().platform}) {}
};
} // namespace

TEST_P(Backdrop, TheSmallVignetteCoversWhatTheFullSizedOneCovered) {
    engine::Texture2D* image = engine::TextureCache::getInstance()->addImage("bg_vignette.png");
    ASSERT_NE(image, nullptr);
    engine::Size stored = image->getContentSize();
    engine::Vec2 scaling = layout()->getVignetteScaling();
    engine::Size covered(stored.width * scaling.x, stored.height * scaling.y);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (layout()->isTablet()) {
        float side = layout()->getDesignResolution().height;
        EXPECT_FLOAT_EQ(covered.width, side);
        EXPECT_FLOAT_EQ(covered.height, side);
    } else {
        EXPECT_FLOAT_EQ(covered.width, visible.width);
        EXPECT_FLOAT_EQ(covered.height, visible.height);
    }
    // Drawn smooth at an eighth of the size or less: a quarter of a mebibyte at most on a tablet.
    EXPECT_LE(stored.width * stored.height * 4, 256 * 1024);
    EXPECT_GT(scaling.x, 7.9f);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, Backdrop,
                         ::testing::Values(testing_support::kPhonePortrait,
                                           testing_support::kPhoneLandscape,
                                           testing_support::kTabletPortrait,
                                           testing_support::kTabletLandscape),
                         testing_support::screenName);
