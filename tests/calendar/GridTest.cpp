// The month grid through the dump: which day each cell shows, which are dimmed or hidden, where
// the selection starts, and which cells a touch may select.
#include "CalendarFixture.h"

using namespace calendar_test;

namespace {
// Days first..last as cell texts.
std::vector<std::string> days(int first, int last) {
    std::vector<std::string> out;
    for (int d = first; d <= last; ++d)
        out.push_back(std::to_string(d));
    return out;
}
std::vector<int> repeat(int value, int count) {
    return std::vector<int>(size_t(count), value);
}
template <class T> std::vector<T> join(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct MonthCase {
    const char* name;
    const char* today;
    int year, month, todayCell;
    const char* dateLabel;
    std::vector<std::string> texts;
    std::vector<int> opacities;
};

const MonthCase kMonths[] = {
    // A Sunday in a 30-day month: six rows; the days of August lead, October's trail; every day
    // after the 1st is still to come.
    {"SixRowsSeptember2019", "2019-09-01", 2019, 8, 6, "1 SEPTEMBER",
     join<std::string>({days(26, 31), days(1, 30), days(1, 6)}),
     join<int>({repeat(51, 6), {255}, repeat(51, 29), repeat(51, 6)})},
    // The 1st is a Monday in a 28-day month: five rows, no leading days, the sixth row hidden.
    {"FiveRowsFebruary2021", "2021-02-10", 2021, 1, 9, "10 FEBRUARY",
     join<std::string>({days(1, 28), days(1, 14)}),
     join<int>({repeat(255, 10), repeat(51, 18), repeat(51, 7), repeat(0, 7)})},
};

class MonthGrid : public ::testing::TestWithParam<MonthCase> {};
} // namespace

TEST_P(MonthGrid, ShowsTheMonthOfTodayWithTodaySelected) {
    const MonthCase& c = GetParam();
    CalendarWorld w(c.today);
    w.open();
    nlohmann::json daily = w.daily();
    ASSERT_FALSE(daily.is_null());
    EXPECT_EQ(daily["year"], c.year);
    EXPECT_EQ(daily["month"], c.month);
    EXPECT_EQ(CalendarWorld::texts(daily), c.texts);
    EXPECT_EQ(CalendarWorld::opacities(daily), c.opacities);
    EXPECT_EQ(daily["selectedCell"], c.todayCell);
    EXPECT_EQ(daily["playCell"], c.todayCell);
    EXPECT_EQ(daily["dateLabel"], c.dateLabel);
    EXPECT_TRUE(daily["completedCells"].empty());
}

TEST_P(MonthGrid, DaysAfterTodayCannotBeSelected) {
    const MonthCase& c = GetParam();
    CalendarWorld w(c.today);
    w.open();
    w.tapCell(c.todayCell + 8); // the day after tomorrow's neighbour, still this month
    nlohmann::json daily = w.daily();
    EXPECT_EQ(daily["selectedCell"], -1);
    EXPECT_EQ(daily["playCell"], c.todayCell);
    EXPECT_EQ(daily["dateLabel"], c.dateLabel);
}

INSTANTIATE_TEST_SUITE_P(Months, MonthGrid, ::testing::ValuesIn(kMonths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, ChoosingAnEarlierDayMakesItThePlayDayAndAMissLeavesItThere) {
    CalendarWorld w("2021-02-10");
    w.open();
    w.tapCell(3);
    nlohmann::json daily = w.daily();
    EXPECT_EQ(daily["selectedCell"], 3);
    EXPECT_EQ(daily["playCell"], 3);
    EXPECT_EQ(daily["dateLabel"], "4 FEBRUARY");

    // Outside every target: nothing is chosen, the play day stays.
    w.tapAt({5, 5});
    daily = w.daily();
    EXPECT_EQ(daily["selectedCell"], -1);
    EXPECT_EQ(daily["playCell"], 3);
    EXPECT_EQ(daily["dateLabel"], "4 FEBRUARY");
}

TEST(Grid, TheLeadingDaysOfAMonthAreNotSelectable) {
    CalendarWorld w("2019-09-01");
    w.open();
    w.tapCell(2); // 28 August, dimmed in September's grid
    EXPECT_EQ(w.daily()["playCell"], 6);
}
