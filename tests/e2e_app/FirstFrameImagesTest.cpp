// On a first start the window decodes the felt and the texture page of its screen class while it
// is being made: the application names them from the frame size asked for.
#include "platform/engine/Application.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "support/ScreenClasses.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::Screen;

namespace {
class FirstFrameImages : public ::testing::TestWithParam<Screen> {};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

TEST_P(FirstFrameImages, AreTheFeltAndThePageOfTheClass) {
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    const Screen& screen = GetParam();
    testing_support::TestWorld world(
        {.frame = screen.frame, .dpi = screen.dpi, .platform = screen.platform});
    std::vector<std::string> paths = engine::Application::getInstance()->imagesOfFirstFrame();
    const std::string folder = screen.platform == engine::TargetPlatform::IPad ? "/tablet/" : "/phone/";
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(endsWith(paths[0], folder + "bg_fill.png")) << paths[0];
    EXPECT_TRUE(endsWith(paths[1], folder + "texturePage.png")) << paths[1];
}

INSTANTIATE_TEST_SUITE_P(AllClasses, FirstFrameImages,
                         ::testing::Values(testing_support::kPhonePortrait,
                                           testing_support::kPhoneLandscape,
                                           testing_support::kTabletPortrait,
                                           testing_support::kTabletLandscape),
                         testing_support::screenName);
