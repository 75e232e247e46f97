// Leap years, month lengths, weekdays and local dates for the challenge calendar.
#include "daily/CalendarUtils.h"

#include <chrono>
#include <ctime>

namespace {

constexpr int kFirstCountedLeapYear = 2018;

// Month keys of the weekday formula, January first.
constexpr int kCommonYearKeys[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
constexpr int kLeapYearKeys[12] = {6, 2, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};

// Brings a month into 0..11, carrying whole years.
void carryMonth(int& month, int& year) {
    year += month / 12;
    month %= 12;
    if (month < 0) {
        month += 12;
        --year;
    }
}

// The proleptic Gregorian date (dayOfMonth, month, year) counts to, with no time zone; used only
// when the C library cannot represent the time.
CalendarDate civilDate(int dayOfMonth, int month, int year) {
    using namespace std::chrono;
    carryMonth(month, year);
    const sys_days first =
        year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month + 1)}, day{1}};
    const sys_days when = first + days{dayOfMonth - 1};
    const year_month_day date{when};
    const sys_days newYear = year_month_day{date.year(), January, day{1}};
    return {int(date.year()), int(unsigned(date.month())) - 1, int(unsigned(date.day())),
            int((when - newYear).count())};
}

CalendarDate fromBrokenDown(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_yday};
}

std::optional<CalendarDate>& fixedToday() {
    static std::optional<CalendarDate> date;
    return date;
}

} // namespace

bool CalendarUtils::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarUtils::getDaysInMonth(int month, int year) {
    carryMonth(month, year);
    if (month == 1) return isLeapYear(year) ? 29 : 28;
    // Up to July the even months have 31 days, from August on the odd ones.
    const bool longMonth = month <= 6 ? month % 2 == 0 : month % 2 == 1;
    return longMonth ? 31 : 30;
}

int CalendarUtils::getFirstDayOfMonth(int month, int year) {
    carryMonth(month, year);
    const int key = isLeapYear(year) ? kLeapYearKeys[month] : kCommonYearKeys[month];
    // No century term: the formula holds for 2000 to 2099, the only years the calendar shows.
    const int y = year % 100;
    const int sundayFirst = (key + y + y / 4 + 7) % 7;
    return sundayFirst != 0 ? sundayFirst - 1 : 6;
}

int CalendarUtils::leapDaysFromDate(int year, int /*day*/) {
    // Counting starts after 2017, the base year, which is common. Years before it get none, so
    // indices of dates before 2017 are off by the leap days between; those dates have no
    // challenge.
    int count = 0;
    for (int y = kFirstCountedLeapYear; y < year; ++y) {
        if (isLeapYear(y)) ++count;
    }
    return count;
}

CalendarDate CalendarUtils::normaliseDate(int dayOfMonth, int month, int year) {
    std::tm local{};
    local.tm_mday = dayOfMonth;
    local.tm_mon = month;
    local.tm_year = year - 1900;
    local.tm_isdst = -1; // let the C library decide whether summer time applies
    const std::time_t when = std::mktime(&local);
    std::tm back{};
    if (when != static_cast<std::time_t>(-1) && localtime_r(&when, &back) != nullptr) {
        return fromBrokenDown(back);
    }
    return civilDate(dayOfMonth, month, year);
}

CalendarDate CalendarUtils::dateForDayOfYear(int dayOfYear, int year) {
    return normaliseDate(dayOfYear + 1, 0, year);
}

std::optional<CalendarDate> CalendarUtils::parseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&text](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    CalendarDate date;
    int month = 0;
    if (!number(0, 4, date.year) || !number(5, 2, month) || !number(8, 2, date.day)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12) return std::nullopt;
    date.month = month - 1;
    if (date.day < 1 || date.day > getDaysInMonth(date.month, date.year)) return std::nullopt;
    date.dayOfYear = date.day - 1;
    for (int m = 0; m < date.month; ++m)
        date.dayOfYear += getDaysInMonth(m, date.year);
    return date;
}

CalendarDate CalendarUtils::getToday() {
    if (fixedToday()) return *fixedToday();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a local time zone, the date in universal time.
    if (localtime_r(&now, &local) == nullptr) return civilDate(1 + int(now / 86400), 0, 1970);
    return fromBrokenDown(local);
}

void CalendarUtils::setFixedToday(std::optional<CalendarDate> date) {
    fixedToday() = date;
}
