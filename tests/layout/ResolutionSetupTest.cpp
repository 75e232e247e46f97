// Design resolution and search paths chosen for each screen class.
#include "layout/ResolutionSetup.h"

#include "LayoutFixture.h"

#include <string>
#include <vector>

using engine::Size;
using engine::TargetPlatform;

namespace {

struct SetupCase {
    const char* name;
    Size frame;
    TargetPlatform platform;
    float dpi;
    Size visible; // design points after the set-up
    const char* classFolder;
};
void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.name;
}

class ResolutionSetupTest : public layout_test::LayoutFixture,
                            public ::testing::WithParamInterface<SetupCase> {};

TEST_P(ResolutionSetupTest, SetsDesignResolutionAndSearchPaths) {
    const SetupCase& c = GetParam();
    // The class is decided on the visible size in force before the call: start from the phone
    // design resolution, as the engine does at start-up.
    useScreen({c.frame, {750, 1334}, c.platform, c.dpi});
    ResolutionSetup::initMultipleResolutionsSupport();

    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getVisibleSize(), c.visible);
    EXPECT_EQ(director->getDesignResolutionSize().width, c.visible.width);
    EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2(0, 0));
    std::vector<std::string> paths{"res", "shared", c.classFolder};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), paths);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ResolutionSetupTest,
    ::testing::Values(
        SetupCase{"PhoneLandscape", {1334, 750}, TargetPlatform::IPhone, 326, {1334, 750}, "phone"},
        SetupCase{"PhonePortrait", {750, 1334}, TargetPlatform::IPhone, 326, {750, 1334}, "phone"},
        // Fixed width: 1080 pixels onto 750 points, 2400 / 1.44 = 1666.67 points high, rounded up.
        SetupCase{
            "TallAndroidPhone", {1080, 2400}, TargetPlatform::Android, 480, {750, 1667}, "phone"},
        // 1440 pixels onto 1334 points: 810 x 1334 / 1440 = 750.375, rounded up.
        SetupCase{
            "AndroidLandscape", {1440, 810}, TargetPlatform::Android, 480, {1334, 751}, "phone"},
        // Wider than 1334 x 750: the design's 750 points of height are kept and the width grows,
        // 750 x 2436 / 1125 = 1624 and 750 x 2400 / 1080 = 1666.67, rounded down.
        SetupCase{
            "WideIphoneLandscape", {2436, 1125}, TargetPlatform::IPhone, 458, {1624, 750}, "phone"},
        SetupCase{"AndroidTwentyByNine",
                  {2400, 1080},
                  TargetPlatform::Android,
                  420,
                  {1666, 750},
                  "phone"},
        // At 160 dpi 1800 x 750 points would read as a tablet: the fixed width stays.
        SetupCase{"WideLowDensityLandscape",
                  {2400, 1000},
                  TargetPlatform::Android,
                  160,
                  {1334, 556},
                  "phone"},
        SetupCase{
            "TabletPortrait", {1536, 2048}, TargetPlatform::IPad, 264, {1536, 2048}, "tablet"},
        SetupCase{
            "TabletLandscape", {2048, 1536}, TargetPlatform::IPad, 264, {2048, 1536}, "tablet"},
        // 2732 / 2048 pixels per point: 2048 / 1.334 = 1535.25, rounded up.
        SetupCase{
            "IpadProLandscape", {2732, 2048}, TargetPlatform::IPad, 264, {2048, 1536}, "tablet"}),
    [](const auto& info) { return std::string(info.param.name); });

class ResolutionSetupFlowTest : public layout_test::LayoutFixture {};

TEST_F(ResolutionSetupFlowTest, SetUpRunsAgainAfterARotation) {
    useScreen({{1536, 2048}, {750, 1334}, TargetPlatform::IPad, 264});
    ResolutionSetup::initMultipleResolutionsSupport();
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), Size(1536, 2048));

    engine::Director::getInstance()->setFrameSize({2048, 1536});
    ResolutionSetup::initMultipleResolutionsSupport();
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), Size(2048, 1536));
}

TEST_F(ResolutionSetupFlowTest, ClassFolderIsAskedAgainAfterTheDesignResolutionChanges) {
    // 1920 x 1080 at 160 dpi under the portrait phone resolution is 750 x 422 points: a phone, so
    // it gets the 1334 x 750 design. At that resolution it is 1334 x 751 points, whose shorter
    // side makes it a tablet when the class folder is chosen.
    useScreen({{1920, 1080}, {750, 1334}, TargetPlatform::Desktop, 160});
    ResolutionSetup::initMultipleResolutionsSupport();
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), Size(1334, 751));
    std::vector<std::string> paths{"res", "shared", "tablet"};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), paths);
}

} // namespace
