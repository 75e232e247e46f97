// Stepping between months: the arrows stop at March 2017 and at the current month, the day of a
// cell is the same whichever way its month was reached, and the play day survives navigation.
#include "CalendarFixture.h"

#include <fstream>

using namespace calendar_test;

namespace {
// Line n of the shipped deal file, read here rather than through the game.
std::string dealLine(int n) {
    std::ifstream in(std::string(KORVELLA_TEST_ASSET_DIR) + "/res/dailyChallenge3DrawGames.txt");
    std::string line;
    for (int i = 0; i <= n && std::getline(in, line); ++i) {
    }
    return line;
}

// The top card of each column as the dump shows it.
std::vector<std::string> columnTops(const nlohmann::json& dump) {
    std::vector<std::string> tops;
    for (const auto& column : dump["columns"])
        tops.push_back(column.empty() ? "" : column.back()["code"].get<std::string>());
    return tops;
}
// The same from a layout-order deal: column j's top card is its first pair, pair j (j + 1) / 2.
std::vector<std::string> layoutTops(const std::string& deal) {
    std::vector<std::string> tops;
    for (size_t j = 0; j < 7; ++j)
        tops.push_back(deal.substr(j * (j + 1), 2));
    return tops;
}
} // namespace

TEST(Navigation, TheRightArrowIsHiddenInTheCurrentMonthAndItsPlaceDoesNothing) {
    CalendarWorld w("2019-09-01");
    w.open();
    EXPECT_FALSE(w.hasTarget("daily.right"));
    w.tap("daily.left");
    EXPECT_EQ(w.daily()["month"], 7);
    engine::Rect right = w.target("daily.right");
    w.tap("daily.right");
    EXPECT_EQ(w.daily()["month"], 8);
    EXPECT_FALSE(w.hasTarget("daily.right"));
    w.tapAt({right.getMidX(), right.getMidY()});
    EXPECT_EQ(w.daily()["month"], 8);
    EXPECT_EQ(w.daily()["year"], 2019);
}

TEST(Navigation, TheLeftArrowIsHiddenInMarch2017AndItsPlaceDoesNothing) {
    CalendarWorld w("2017-04-20");
    w.open();
    engine::Rect left = w.target("daily.left");
    w.tap("daily.left");
    nlohmann::json daily = w.daily();
    EXPECT_EQ(daily["month"], 2);
    EXPECT_EQ(daily["year"], 2017);
    EXPECT_FALSE(w.hasTarget("daily.left"));
    EXPECT_TRUE(w.hasTarget("daily.right"));
    w.tapAt({left.getMidX(), left.getMidY()});
    EXPECT_EQ(w.daily()["month"], 2);
    // March 2017 opens on a Wednesday: 27 and 28 February lead, and a selected 1 March plays
    // challenge 11 (18 February 2017 is challenge 0).
    EXPECT_EQ(CalendarWorld::texts(w.daily())[2], "1");
    w.tapCell(2);
    w.tap("daily.play");
    EXPECT_EQ(w.dump()["challengeIndex"], 11);
}

struct DecemberPath {
    const char* name;
    std::vector<const char*> arrows;
};

class ToDecember2020 : public ::testing::TestWithParam<DecemberPath> {};

TEST_P(ToDecember2020, The31stPlaysChallenge1412WithDealLine412) {
    CalendarWorld w("2021-01-15");
    w.open();
    for (const char* arrow : GetParam().arrows)
        w.tap(arrow);
    nlohmann::json daily = w.daily();
    ASSERT_EQ(daily["year"], 2020);
    ASSERT_EQ(daily["month"], 11);
    // 1 December 2020 is a Tuesday: the 31st is cell 31.
    ASSERT_EQ(CalendarWorld::texts(daily)[31], "31");
    w.tapCell(31);
    EXPECT_EQ(w.daily()["dateLabel"], "31 DECEMBER");
    w.tap("daily.play", 1.5);

    nlohmann::json dump = w.dump();
    EXPECT_FALSE(dump["screens"]["daily"].get<bool>());
    EXPECT_EQ(dump["gameType"], 1);
    EXPECT_EQ(dump["challengeIndex"], 1412);
    std::string line = dealLine(412);
    ASSERT_EQ(line.size(), 104u);
    EXPECT_EQ(columnTops(dump), layoutTops(line));
}

INSTANTIATE_TEST_SUITE_P(Paths, ToDecember2020,
                         ::testing::Values(DecemberPath{"BackFromJanuary", {"daily.left"}},
                                           DecemberPath{
                                               "ForwardFromNovember",
                                               {"daily.left", "daily.left", "daily.right"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Navigation, PlayStartsTheDaySelectedBeforeNavigatingAway) {
    CalendarWorld w("2021-01-15");
    w.open();
    w.tapCell(8); // 5 January 2021 (the 1st is a Friday)
    EXPECT_EQ(w.daily()["dateLabel"], "5 JANUARY");
    w.tap("daily.left");
    w.tap("daily.left");
    nlohmann::json daily = w.daily();
    EXPECT_EQ(daily["month"], 10);
    EXPECT_EQ(daily["selectedCell"], -1);
    EXPECT_EQ(daily["playCell"], 8);
    EXPECT_EQ(daily["dateLabel"], "5 JANUARY");
    EXPECT_FALSE(w.calendar()->getShown().playDayMarked);
    w.tap("daily.play");
    EXPECT_EQ(w.dump()["challengeIndex"], 1417);
    EXPECT_EQ(w.countEvents("StartDailyChallenge"), 1);
}

TEST(Navigation, ThePlayDayIsSelectedAgainOnlyInItsOwnMonthAndYear) {
    // March 2017 and March 2023 share their weekdays: the play day's month is told by its year
    // too.
    CalendarWorld w("2023-03-20");
    w.open();
    int playCell = w.daily()["playCell"];
    for (int k = 0; k < 72; ++k)
        w.tap("daily.left", 0.05);
    nlohmann::json daily = w.daily();
    ASSERT_EQ(daily["year"], 2017);
    ASSERT_EQ(daily["month"], 2);
    EXPECT_EQ(daily["playCell"], playCell);
    EXPECT_FALSE(w.calendar()->getShown().playDayMarked);
}
