// Leap years, month lengths, weekdays, challenge indices and local dates, checked against the C
// library's own calendar.
#include "daily/CalendarUtils.h"
#include "daily/DailyChallengeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The C library's view of a date given as (day of month, month, year) in universal time, which
// has no summer time; out-of-range fields are carried.
std::tm utcDate(int dayOfMonth, int month, int year) {
    // Zeroing the fields sets the time to midnight, so two dates made here differ by whole days.
    std::tm tm{};
    tm.tm_mday = dayOfMonth;
    tm.tm_mon = month;
    // tm_year counts from 1900, while the months passed in count from 0 and the days from 1.
    tm.tm_year = year - 1900;
    // timegm carries fields that are out of range: day 1 of month 12 in 2019 becomes 1 January
    // 2020, and day 0 of a month is the last day of the one before.
    const std::time_t when = timegm(&tm);
    std::tm back{};
    // Converting back also gives the weekday and the day of the year, which the tests compare.
    gmtime_r(&when, &back);
    return back;
}

long daysBetween(const std::tm& from, std::tm to) {
    // timegm may rewrite the struct it is given, so both dates are copies. In universal time a day
    // has exactly 86400 seconds here, so the division leaves no remainder.
    std::tm start = from;
    return long((timegm(&to) - timegm(&start)) / 86400);
}

::testing::AssertionResult sameDate(const CalendarDate& date, const std::tm& tm) {
    // Months and days of the year count from 0 on both sides; the year alone needs its offset of
    // 1900.
    if (date.year == tm.tm_year + 1900 && date.month == tm.tm_mon && date.day == tm.tm_mday &&
        date.dayOfYear == tm.tm_yday) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << date.year << "-" << date.month << "-" << date.day << " (day " << date.dayOfYear
           << ") is not " << tm.tm_year + 1900 << "-" << tm.tm_mon << "-" << tm.tm_mday << " (day "
           << tm.tm_yday << ")";
}

// Sets the process's time zone for one scope.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; localtime_r is not required to do so by itself.
        tzset();
    }
    // Puts the old zone back even when a failed ASSERT leaves the scope early. TZ belongs to the
    // whole process, so a leaked zone would reach later tests.
    ~TimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from being set to an empty string and is
    // undone with unsetenv.
    std::optional<std::string> old_;
};

// 18 February 2017, the date of challenge 0. Counted from 0 it is day 31 + 17 = 48 of its year.
const std::tm kBaseDate = utcDate(18, 1, 2017);

TEST(Calendar, LeapYearsAndNamedMonthLengths) {
    // 2100 is divisible by 100 but not by 400, so it is a common year, while 2000 and 2400 are
    // leap years.
    for (auto [year, leap] : {std::pair{2000, true},
                              {2020, true},
                              {2400, true},
                              {2100, false},
                              {2019, false},
                              {2017, false}}) {
        EXPECT_EQ(CalendarUtils::isLeapYear(year), leap) << year;
    }
    struct Case {
        int month, year, days;
    };
    // Months count from 0. Month 13 of 2019 is therefore February 2020 with 29 days, and month -11
    // of 2020 is February 2019 with 28.
    for (const Case& c : {Case{1, 2020, 29},
                          {1, 2019, 28},
                          {6, 2019, 31},
                          {7, 2019, 31},
                          {10, 2019, 30},
                          {11, 2019, 31},
                          // Months outside the year count into the next or the previous one.
                          {12, 2019, 31},
                          {13, 2019, 29},
                          {-1, 2020, 31},
                          {-11, 2020, 28}}) {
        EXPECT_EQ(CalendarUtils::getDaysInMonth(c.month, c.year), c.days)
            << "month " << c.month << " of " << c.year;
    }
}

TEST(Calendar, MonthLengthsAndFirstWeekdaysAgreeWithTheCLibraryFrom2000To2099) {
    EXPECT_EQ(CalendarUtils::getFirstDayOfMonth(0, 2019), 1); // Tuesday
    EXPECT_EQ(CalendarUtils::getFirstDayOfMonth(8, 2019), 6); // Sunday
    EXPECT_EQ(CalendarUtils::getFirstDayOfMonth(1, 2020), 5); // Saturday
    for (int year = 2000; year <= 2099; ++year) {
        for (int month = 0; month < 12; ++month) {
            const std::tm first = utcDate(1, month, year);
            // tm_wday starts with Sunday as 0, but the calendar starts with Monday as 0. Sunday
            // gives (0 + 6) % 7 = 6 and Monday (1 + 6) % 7 = 0.
            const int mondayFirst = (first.tm_wday + 6) % 7;
            ASSERT_EQ(CalendarUtils::getFirstDayOfMonth(month, year), mondayFirst)
                << "month " << month << " of " << year;
            // The length of a month is the distance between two firsts. For December the second is
            // month 12, which utcDate carries into the next January.
            ASSERT_EQ(CalendarUtils::getDaysInMonth(month, year),
                      daysBetween(first, utcDate(1, month + 1, year)))
                << "month " << month << " of " << year;
        }
    }
    // 2100 is the first year the formula does not cover; month 12 of 2019 is January 2020.
    EXPECT_EQ(CalendarUtils::getFirstDayOfMonth(12, 2019),
              CalendarUtils::getFirstDayOfMonth(0, 2020));
}

TEST(Calendar, LeapDaysAreCountedFrom2018On) {
    // The given year's own leap day is not counted, since its day number already includes it: 2020
    // gives 0 even at day 100, and 2021 gives 1. For 2101 the leap years 2020 to 2096 make 20,
    // with 2100 left out.
    for (auto [year, days] : {std::pair{2000, 0},
                              {2017, 0},
                              {2018, 0},
                              {2020, 0},
                              {2021, 1},
                              {2024, 1},
                              {2025, 2},
                              {2101, 20}}) {
        EXPECT_EQ(CalendarUtils::leapDaysFromDate(year, 100), days) << year;
    }
}

TEST(ChallengeIndex, ReferenceDates) {
    struct Case {
        int dayOfYear, year, raw, wrapped;
    };
    // The raw index is the number of days since the base date. Day 318 of 2019 gives 318 - 48 + 2
    // * 365 = 1000, which wraps to 0; day 0 of 2021 gives -48 + 4 * 365 + 1 = 1413, the 1 being
    // the leap day of 2020. Wrapping keeps the sign, as the C++ remainder does, so -1001 becomes
    // -1 and not 999.
    for (const Case& c : {Case{47, 2017, -1, -1},
                          {48, 2017, 0, 0},
                          {318, 2019, 1000, 0},
                          {365, 2020, 1412, 412},
                          {0, 2021, 1413, 413},
                          // Day numbers outside the year count on.
                          {-1, 2021, 1412, 412},
                          {366, 2020, 1413, 413},
                          {48 - 365, 2018, 0, 0},
                          // A whole multiple of 1000 days before the base date wraps to 0.
                          {48 - 1000, 2017, -1000, 0},
                          {48 - 1001, 2017, -1001, -1}}) {
        EXPECT_EQ(DailyChallengeManager::getChallengeIndexForDate(c.dayOfYear, c.year, false),
                  c.raw)
            << "day " << c.dayOfYear << " of " << c.year;
        EXPECT_EQ(DailyChallengeManager::getChallengeIndexForDate(c.dayOfYear, c.year, true),
                  c.wrapped)
            << "day " << c.dayOfYear << " of " << c.year;
    }
    EXPECT_EQ(DailyChallengeManager::getDayForChallengeIndex(0), 48);
    // The way back takes the unwrapped index. 1412 lands on day 365, which exists because 2020 is
    // a leap year, and 1413 starts the next year at 0.
    EXPECT_EQ(DailyChallengeManager::getDayForChallengeIndex(1412), 365);
    EXPECT_EQ(DailyChallengeManager::getDayForChallengeIndex(1413), 0);
}

TEST(ChallengeIndex, EveryDayFromTheBaseDateCountsTheDaysSinceItAndBack) {
    // A range this long also crosses 2100, which has no leap day.
    for (int n = 0; n <= 40000; ++n) { // into 2126
        const std::tm date = utcDate(18 + n, 1, 2017);
        const int year = date.tm_year + 1900;
        ASSERT_EQ(DailyChallengeManager::getChallengeIndexForDate(date.tm_yday, year, false), n)
            << "day " << date.tm_yday << " of " << year;
        ASSERT_EQ(DailyChallengeManager::getChallengeIndexForDate(date.tm_yday, year, true),
                  n % 1000);
        ASSERT_EQ(DailyChallengeManager::getDayForChallengeIndex(n), date.tm_yday) << n;
    }
}

TEST(ChallengeIndex, ADayNumberOutsideItsYearGivesTheIndexOfTheDayItCountsTo) {
    for (int year = 2017; year <= 2030; ++year) {
        for (int day = -400; day <= 800; ++day) {
            // Day numbers count from 0 and days of the month from 1, so day 0 is 1 January. The
            // range reaches more than a year to either side.
            const std::tm date = utcDate(day + 1, 0, year);
            if (date.tm_year + 1900 < 2017) continue; // no challenges, and no leap days counted
            ASSERT_EQ(DailyChallengeManager::getChallengeIndexForDate(day, year, false),
                      daysBetween(kBaseDate, date))
                << "day " << day << " of " << year;
        }
    }
}

TEST(ChallengeDates, IndicesAndDaysOfTheYearBecomeLocalDatesInAnyTimeZone) {
    // Sao Paulo's summer time began at midnight, so some local midnights do not exist there.
    for (const char* zone : {"UTC", "America/Sao_Paulo", "Pacific/Auckland", "America/St_Johns"}) {
        // Lives for one pass of the loop, so the old zone is back before the next one is set.
        TimeZone inZone(zone);
        // 4000 days are nearly eleven years, enough to meet many changes to and from summer time.
        for (int n = 0; n <= 4000; ++n) {
            ASSERT_TRUE(sameDate(DailyChallengeManager::getDateForChallengeIndex(n),
                                 utcDate(18 + n, 1, 2017)))
                << "challenge " << n << " in " << zone;
        }
        EXPECT_TRUE(sameDate(CalendarUtils::dateForDayOfYear(365, 2020), utcDate(31, 11, 2020)));
        EXPECT_TRUE(sameDate(CalendarUtils::dateForDayOfYear(-1, 2021), utcDate(31, 11, 2020)));
        // Day 0 of March is the last day of February, the 29th in 2020.
        EXPECT_TRUE(sameDate(CalendarUtils::normaliseDate(0, 2, 2020), utcDate(29, 1, 2020)));
    }
}

TEST(ChallengeDates, WrittenDatesParseOnlyWhenReal) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    };
    // The format is strict: four, two and two digits, dashes between them and nothing after. The
    // date must also exist, so 29 February passes for 2020 and fails for 2019. In the result the
    // month counts from 0, and 29 February is day 31 + 28 = 59.
    for (const Case& c : {Case{"2020-02-29", CalendarDate{2020, 1, 29, 59}},
                          {"2020-12-31", CalendarDate{2020, 11, 31, 365}},
                          {"2017-02-18", CalendarDate{2017, 1, 18, 48}},
                          {"2019-02-29", std::nullopt},
                          {"2020-13-01", std::nullopt},
                          {"2020-00-10", std::nullopt},
                          {"2020-04-31", std::nullopt},
                          {"2020-1-01", std::nullopt},
                          {"2020-01-01x", std::nullopt},
                          {"2020/01/01", std::nullopt},
                          {"", std::nullopt}}) {
        EXPECT_EQ(CalendarUtils::parseDate(c.text), c.date) << c.text;
    }
}

TEST(ChallengeDates, TodayIsTheFixedDateWhileOneIsSetAndTheLocalDateOtherwise) {
    CalendarUtils::setFixedToday(CalendarUtils::parseDate("2020-12-31"));
    EXPECT_EQ(CalendarUtils::getToday(), (CalendarDate{2020, 11, 31, 365}));
    // Today's index comes back unwrapped, as 1412 and not 412.
    EXPECT_EQ(DailyChallengeManager::getChallengeIndexForToday(), 1412);

    // Clears the fixed date, which is shared by the whole process and would otherwise still hold
    // in later tests.
    CalendarUtils::setFixedToday(std::nullopt);
    auto localNow = [] {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return tm;
    };
    const std::tm before = localNow();
    const CalendarDate today = CalendarUtils::getToday();
    const std::tm after = localNow(); // the day may turn between the two
    // If midnight falls between the first two readings, today matches the later one; if it falls
    // after getToday, the earlier one.
    EXPECT_TRUE(sameDate(today, before) || sameDate(today, after));
}

} // namespace
