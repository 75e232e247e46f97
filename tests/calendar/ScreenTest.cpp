// The calendar as a screen: opening and closing (analytics, banner, fades, removal), the touches it
// swallows, the easter egg, and its layout in every screen class and after a rotation.
#include "CalendarFixture.h"

#include <algorithm>

using namespace calendar_test;

namespace {
constexpr const char* kToday = "2019-09-01";
constexpr const char* kOpened = "User opened the DailyChallenge";

bool inside(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}
} // namespace

TEST(Screen, OpensOverTheBoardWithTheBannerHiddenAndClosesByItsButton) {
    CalendarWorld w(kToday);
    w.takeEvents();
    w.ads().clearCalls();
    w.open();
    nlohmann::json dump = w.dump();
    EXPECT_TRUE(dump["screens"]["daily"].get<bool>());
    EXPECT_EQ(w.countEvents("openMenu", kOpened), 1);
    // The settings menu showed the banner again as it closed; the calendar hides it.
    ASSERT_FALSE(w.ads().getCalls().empty());
    EXPECT_EQ(w.ads().getCalls().back(), (plugins::RecordingAds::Call{"hide", "phone"}));
    // The HUD under it is not offered the touches: its targets are gone and its buttons are dead.
    EXPECT_FALSE(dump["targets"].contains("hud.restart"));

    w.tap("daily.left");
    w.ads().clearCalls();
    w.tap("daily.close", 0.05);
    dump = w.dump();
    EXPECT_FALSE(dump["screens"]["daily"].get<bool>());
    EXPECT_FALSE(dump.contains("daily"));
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({"res/sounds/click.mp3"}));
    EXPECT_EQ(w.ads().getCalls(), (std::vector<plugins::RecordingAds::Call>{{"show", "phone"}}));
    // Still fading out, then gone from the board.
    EXPECT_EQ(w.calendar()->getParent(), w.board());
    w.world().seconds(kFade);
    EXPECT_EQ(w.calendar()->getParent(), nullptr);
    EXPECT_TRUE(dump["targets"].contains("hud.restart"));

    // Opened again: built afresh on today's month.
    w.open();
    EXPECT_EQ(w.daily()["month"], 8);
    EXPECT_EQ(w.countEvents("openMenu", kOpened), 1);
}

TEST(Screen, SwallowsTouchesMeantForTheHud) {
    CalendarWorld w(kToday);
    engine::Rect restart = w.target("hud.restart");
    w.open();
    w.tapAt({restart.getMidX(), restart.getMidY()});
    EXPECT_FALSE(w.dump()["screens"]["restartPopup"].get<bool>());
}

TEST(Screen, EveryTenthTapOnTheHeaderShowsTheHead) {
    CalendarWorld w(kToday);
    w.open();
    w.takeEvents();
    auto headsShown = [&w] {
        int heads = 0;
        for (const auto& event : w.takeEvents())
            if (event[0] == "EASTEREGGS" && event[1] == "OrvikHeadShown") ++heads;
        return heads;
    };
    for (int k = 0; k < 9; ++k)
        w.tap("daily.header", 0.05);
    EXPECT_EQ(headsShown(), 0);
    w.tap("daily.header", 0.05);
    EXPECT_EQ(headsShown(), 1);
    w.world().seconds(1.1); // two half turns, then the head is gone
    for (int k = 0; k < 10; ++k)
        w.tap("daily.header", 0.05);
    EXPECT_EQ(headsShown(), 1);
    EXPECT_EQ(w.daily()["month"], 8); // nothing else happened
}

class Layout : public ::testing::TestWithParam<Screen> {};

// Every target on screen and clear of the others, with a completed day's result showing.
TEST_P(Layout, EveryTargetLiesOnScreenAndClearOfTheGrid) {
    CalendarWorld w(kToday, GetParam());
    CalendarWorld::complete(920, 1730, 131, 236);
    w.open();
    w.tap("daily.left");
    w.tapCell(29);
    ASSERT_TRUE(w.calendar()->getShown().playAgainShown);
    nlohmann::json dump = w.dump();
    engine::Rect screen(0, 0, dump["visible"]["w"].get<float>(), dump["visible"]["h"].get<float>());
    for (const char* name : {"daily.left", "daily.right", "daily.play", "daily.header"})
        EXPECT_TRUE(inside(screen, w.target(name))) << name;
    // The close button stands against the right edge; its image's clear margin may run past it.
    engine::Rect close = w.target("daily.close");
    EXPECT_TRUE(screen.containsPoint({close.getMidX(), close.getMidY()}));
    std::vector<engine::Rect> cells;
    for (int c = 0; c < 35; ++c) // August 2019 has five rows
        cells.push_back(w.target("daily.cell." + std::to_string(c)));
    for (int c = 0; c < 35; ++c) {
        EXPECT_TRUE(inside(screen, cells[size_t(c)])) << c;
        if (c >= 7) {
            EXPECT_LT(cells[size_t(c)].getMidY(), cells[size_t(c - 7)].getMidY()) << c;
        }
        if (c % 7) {
            EXPECT_GT(cells[size_t(c)].getMidX(), cells[size_t(c - 1)].getMidX()) << c;
        }
    }
    for (const char* name : {"daily.play", "daily.header", "daily.close"})
        for (int c = 0; c < 35; ++c)
            EXPECT_FALSE(overlap(w.target(name), cells[size_t(c)])) << name << " over cell " << c;
    EXPECT_FALSE(overlap(w.target("daily.play"), w.target("daily.header")));
}

INSTANTIATE_TEST_SUITE_P(Classes, Layout,
                         ::testing::Values(kPhonePortrait, kPhoneLandscape,
                                           testing_support::kWidePhoneLandscape, kTabletPortrait,
                                           kTabletLandscape),
                         screenName);

TEST(Screen, ARotationKeepsTheMonthAndTheSelection) {
    CalendarWorld w(kToday);
    CalendarWorld::complete(920, 1730, 131, 236);
    w.open();
    w.tap("daily.left");
    w.tapCell(29);
    w.world().host().resize(1334, 750);
    w.world().seconds(0.1);
    nlohmann::json dump = w.dump();
    ASSERT_EQ(dump["class"], "phone-landscape");
    EXPECT_EQ(dump["daily"]["month"], 7);
    EXPECT_EQ(dump["daily"]["selectedCell"], 29);
    EXPECT_EQ(dump["daily"]["dateLabel"], "27 AUGUST, COMPLETED!");
    EXPECT_TRUE(w.calendar()->getShown().result.shown);
    // The cells answer where they now stand.
    w.tapCell(30);
    EXPECT_EQ(w.daily()["dateLabel"], "28 AUGUST");
}
