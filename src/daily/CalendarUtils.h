// Calendar arithmetic of the daily challenges: leap years, month lengths, weekdays, local-time
// normalisation of dates, and the local date taken as today. Months are numbered 0..11 and days
// of the year from 0, as in the C library's broken-down time.
#pragma once

#include <optional>
#include <string>

// A local calendar date.
struct CalendarDate {
    int year = 2017;
    int month = 0;     // 0 = January
    int day = 1;       // day of the month, from 1
    int dayOfYear = 0; // 0 = 1 January

    bool operator==(const CalendarDate&) const = default;
};

// Class-level functions only; the one piece of state is the fixed "today" of automation and tests.
class CalendarUtils final {
public:
    CalendarUtils() = delete;

    // Gregorian rule.
    static bool isLeapYear(int year);
    // 28 to 31. A month outside 0..11 counts into the neighbouring years (12 is next January).
    static int getDaysInMonth(int month, int year);
    // Weekday of the first of the month, 0 = Monday .. 6 = Sunday. Right for 2000 to 2099 only.
    // A month outside 0..11 counts into the neighbouring years.
    static int getFirstDayOfMonth(int month, int year);
    // The number of leap years from 2018 to year - 1; 0 for any year up to 2018. `day` is unused.
    static int leapDaysFromDate(int year, int day = 0);

    // The local date that (dayOfMonth, month, year) counts to, with out-of-range fields carried
    // by the C library's mktime (day 0 is the last day of the month before, day 32 of January is
    // 1 February).
    static CalendarDate normaliseDate(int dayOfMonth, int month, int year);
    // The date of day `dayOfYear` (0-based) of `year`; a day outside the year counts on into the
    // neighbouring years.
    static CalendarDate dateForDayOfYear(int dayOfYear, int year);
    // The date written "YYYY-MM-DD", or nothing when the text is not that form of a real date.
    static std::optional<CalendarDate> parseDate(const std::string& text);

    // Today's local date: the fixed date if one is set, else the system clock in the device's
    // time zone (so the day changes at local midnight).
    static CalendarDate getToday();
    // Fixes today's date (the automation option --today, tests); nothing returns to the clock.
    static void setFixedToday(std::optional<CalendarDate> date);
};
