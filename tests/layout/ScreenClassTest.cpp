// Screen class tests: orientation, device sizes, the tablet test and the design resolution.
#include "layout/ResolutionUtils.h"

#include "LayoutFixture.h"

using engine::Size;
using engine::TargetPlatform;
using layout_test::Screen;

namespace {

// Checks how a screen is classified: its orientation, known device sizes, tablet or phone,
// Android, the alternative layout and the design resolution. Each test first sets frame, design
// resolution, platform and density, through useScreen or through useFrame when frame and design
// are equal, and then asks the ResolutionUtils singleton. That setting lives in shared engine
// objects, so a query is only meaningful after the screen has been set. Two parameterised fixtures
// derive from this one and run tables of device frames and densities.
class ScreenClassTest : public layout_test::LayoutFixture {
protected:
    ResolutionUtils* utils() const { return ResolutionUtils::getInstance(); }
    // A frame whose design resolution equals it, so the visible size is the frame itself.
    void useFrame(Size frame, TargetPlatform platform = TargetPlatform::Desktop, float dpi = 160) {
        useScreen({frame, frame, platform, dpi});
    }
};

// The singleton is asked again after each change of frame with no reset between, so an answer kept
// from the first call would fail the second expectation.
TEST_F(ScreenClassTest, OrientationFollowsTheFrameAndIsMeasuredOnEveryCall) {
    useFrame({1080, 1920});
    EXPECT_TRUE(utils()->isPortrait());
    useFrame({1920, 1080});
    EXPECT_FALSE(utils()->isPortrait());
    useFrame({1000, 1000});
    EXPECT_TRUE(utils()->isPortrait()) << "a square frame counts as portrait";
}

// The three flags are independent, not a choice of one: the iPad Pro rows expect both iPhoneX and
// iPadPro.
struct DeviceCase {
    const char* name;
    Size frame;
    bool iPhone4;
    bool iPhoneX;
    bool iPadPro;
};
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceSizeTest : public ScreenClassTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceSizeTest, RecognisesDeviceFrames) {
    const DeviceCase& c = GetParam();
    useFrame(c.frame);
    EXPECT_EQ(utils()->isiPhone4(), c.iPhone4);
    EXPECT_EQ(utils()->isiPhoneX(), c.iPhoneX);
    EXPECT_EQ(utils()->isIpadPro(), c.iPadPro);
}

// The fractional rows pin down the comparisons: 640.7 x 960.9 still counts as an iPhone 4, but
// 2435.9 is too short for the X and 2047.5 too narrow for the iPad Pro. The iPhone 4 size is
// accepted in portrait only, the other two in either orientation.
INSTANTIATE_TEST_SUITE_P(
    Frames, DeviceSizeTest,
    ::testing::Values(DeviceCase{"iPhone4", {640, 960}, true, false, false},
                      DeviceCase{"iPhone4Fractional", {640.7f, 960.9f}, true, false, false},
                      DeviceCase{"iPhone4Landscape", {960, 640}, false, false, false},
                      DeviceCase{"XsMax", {1242, 2688}, false, true, false},
                      DeviceCase{"XsMaxLandscape", {2688, 1242}, false, true, false},
                      DeviceCase{"X", {1125, 2436}, false, true, false},
                      DeviceCase{"JustBelowX", {1125, 2435.9f}, false, false, false},
                      DeviceCase{"Plus", {1242, 2208}, false, false, false},
                      DeviceCase{"IpadProPortrait", {2048, 2732}, false, true, true},
                      DeviceCase{"IpadProLandscape", {2732, 2048}, false, true, true},
                      DeviceCase{"IpadProFractional", {2732, 2047.5f}, false, true, false},
                      DeviceCase{"Ipad", {2048, 1536}, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The visible size also serves as the frame, so a row's numbers are pixels and design points at
// once.
struct TabletCase {
    const char* name;
    Size visible;
    TargetPlatform platform;
    float dpi;
    bool tablet;
};
void PrintTo(const TabletCase& c, std::ostream* os) {
    *os << c.name;
}

class TabletTest : public ScreenClassTest, public ::testing::WithParamInterface<TabletCase> {};

TEST_P(TabletTest, ShorterVisibleSideOfAtLeast600UnitsIsATablet) {
    const TabletCase& c = GetParam();
    useFrame(c.visible, c.platform, c.dpi);
    // Guards the premise of the row: if the visible size were not the one listed, the tablet
    // answer below would say nothing about the 600-unit limit.
    ASSERT_EQ(engine::Director::getInstance()->getVisibleSize(), c.visible);
    EXPECT_EQ(utils()->isTablet(), c.tablet);
}

// Units are visible points times 160 / dpi. The 599 and 600 rows stand on both sides of the limit
// in each orientation, and a square of 700 units is expected not to be a tablet. The last two rows
// show the platform overriding the size in both directions.
INSTANTIATE_TEST_SUITE_P(
    Densities, TabletTest,
    ::testing::Values(
        TabletCase{"Portrait600", {600, 900}, TargetPlatform::Desktop, 160, true},
        TabletCase{"Portrait599", {599, 900}, TargetPlatform::Desktop, 160, false},
        TabletCase{"Landscape600", {900, 600}, TargetPlatform::Desktop, 160, true},
        TabletCase{"Landscape599", {900, 599}, TargetPlatform::Desktop, 160, false},
        TabletCase{"Square", {700, 700}, TargetPlatform::Desktop, 160, false},
        // 1536 / 2 = 768 units; 750 / 2 = 375 units.
        TabletCase{"DenseTablet", {1536, 2048}, TargetPlatform::Android, 320, true},
        TabletCase{"DensePhone", {750, 1334}, TargetPlatform::Android, 320, false},
        // The density is an integer: 160.9 dpi reads as 160, so 600 points stay 600 units.
        TabletCase{"FractionalDensity", {600, 900}, TargetPlatform::Desktop, 160.9f, true},
        TabletCase{"IpadWhateverTheSize", {320, 480}, TargetPlatform::IPad, 480, true},
        TabletCase{"IphoneNever", {1536, 2048}, TargetPlatform::IPhone, 160, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenClassTest, TabletTestReadsTheVisibleSizeNotTheFrame) {
    // A 1536 x 2048 frame shown at the phone design resolution is 750 points wide: at 160 dpi that
    // is a tablet, at 320 dpi (375 units) a phone.
    useScreen({{1536, 2048}, {750, 1334}, TargetPlatform::Android, 320});
    EXPECT_FALSE(utils()->isTablet());
    // Frame, platform and density stay as they were; only the design resolution grows. The width
    // is now 1536 x 160 / 320 = 768 units, so the changed answer can come only from the visible
    // size.
    useScreen({{1536, 2048}, {1536, 2048}, TargetPlatform::Android, 320});
    EXPECT_TRUE(utils()->isTablet());
}

TEST_F(ScreenClassTest, AndroidIsThePlatformTheEngineReports) {
    useFrame({750, 1334}, TargetPlatform::Android, 320);
    EXPECT_TRUE(utils()->isAndroid());
    // Size and density are held fixed, so the platform alone decides the answer.
    for (TargetPlatform other :
         {TargetPlatform::IPhone, TargetPlatform::IPad, TargetPlatform::Desktop}) {
        useFrame({750, 1334}, other, 320);
        EXPECT_FALSE(utils()->isAndroid()) << engine::targetPlatformName(other);
    }
}

// The reference screens cover each pairing of phone or tablet with portrait or landscape, and just
// one of the four may answer true.
TEST_F(ScreenClassTest, AlternativeLayoutIsAPhoneInLandscape) {
    useScreen(layout_test::phoneLandscape());
    EXPECT_TRUE(utils()->shouldUseAlternativeLayout());
    useScreen(layout_test::phonePortrait());
    EXPECT_FALSE(utils()->shouldUseAlternativeLayout());
    useScreen(layout_test::tabletLandscape());
    EXPECT_FALSE(utils()->shouldUseAlternativeLayout());
    useScreen(layout_test::tabletPortrait());
    EXPECT_FALSE(utils()->shouldUseAlternativeLayout());
}

// The size comes back with the shorter side first even for the landscape screens, so it tells the
// class but not which way the screen is held.
TEST_F(ScreenClassTest, DesignResolutionDependsOnTheClassButNotOnTheOrientation) {
    useScreen(layout_test::tabletLandscape());
    EXPECT_EQ(utils()->getDesignResolution(), Size(1536, 2048));
    useScreen(layout_test::tabletPortrait());
    EXPECT_EQ(utils()->getDesignResolution(), Size(1536, 2048));
    useScreen(layout_test::phoneLandscape());
    EXPECT_EQ(utils()->getDesignResolution(), Size(750, 1334));
    useScreen(layout_test::phonePortrait());
    EXPECT_EQ(utils()->getDesignResolution(), Size(750, 1334));
}

} // namespace
