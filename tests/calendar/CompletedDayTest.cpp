// Completed days from the save file: their markers, their stored result when selected, and the
// play-again button that plays the same challenge again.
#include "CalendarFixture.h"

using namespace calendar_test;

namespace {
// On 1 September 2019 (challenge 925) the calendar opens on September; 27 August is challenge 920.
constexpr const char* kToday = "2019-09-01";
constexpr int kAugust27 = 920;
constexpr int kAugust27Cell = 29; // the 1st of August 2019 is a Thursday
} // namespace

TEST(CompletedDay, ShowsItsResultAndPlaysAgain) {
    CalendarWorld w(kToday);
    CalendarWorld::complete(kAugust27, 1730, 131, 236);
    w.open();
    // In September's grid 27 August is a leading day: marked, but not selectable.
    EXPECT_EQ(w.daily()["completedCells"], nlohmann::json::array({1}));
    w.tap("daily.left");
    EXPECT_EQ(w.daily()["completedCells"], nlohmann::json::array({kAugust27Cell}));

    w.tapCell(kAugust27Cell);
    DailyChallengeScreen::Shown shown = w.calendar()->getShown();
    EXPECT_EQ(shown.dateLabel, "27 AUGUST, COMPLETED!");
    EXPECT_TRUE(shown.result.shown);
    EXPECT_EQ(shown.result.moves, "131");
    EXPECT_EQ(shown.result.score, "1730");
    EXPECT_EQ(shown.result.time, "03:56");
    EXPECT_TRUE(shown.playAgainShown);

    // An open day next: no result, the plain play button.
    w.tapCell(kAugust27Cell + 1);
    shown = w.calendar()->getShown();
    EXPECT_EQ(shown.dateLabel, "28 AUGUST");
    EXPECT_FALSE(shown.result.shown);
    EXPECT_FALSE(shown.playAgainShown);

    w.tapCell(kAugust27Cell);
    w.tap("daily.play", 1.5);
    nlohmann::json dump = w.dump();
    EXPECT_FALSE(dump["screens"]["daily"].get<bool>());
    EXPECT_EQ(dump["gameType"], 1);
    EXPECT_EQ(dump["challengeIndex"], kAugust27);
}

TEST(CompletedDay, TodayCompletedOpensWithItsResult) {
    CalendarWorld w(kToday);
    CalendarWorld::complete(925, 990, 170, 412);
    w.open();
    DailyChallengeScreen::Shown shown = w.calendar()->getShown();
    EXPECT_EQ(shown.selectedCell, 6);
    EXPECT_EQ(shown.completedCells, std::vector<int>{6});
    EXPECT_EQ(shown.dateLabel, "1 SEPTEMBER, COMPLETED!");
    EXPECT_TRUE(shown.result.shown);
    EXPECT_EQ(shown.result.time, "06:52");
    EXPECT_TRUE(shown.playAgainShown);
}
