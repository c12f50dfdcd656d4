/*
 * Converts between dates and day numbers with integer arithmetic alone, splitting the count into
 * 400-year eras of 146097 days. DateText undoes DayFromDate, while ParseDateText and LocalToday
 * both end in DayFromDate, so their results compare directly.
 */
#include "platform/CalendarDay.h"

#include <cstdio>
#include <ctime>

namespace wx {

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Counted from March, so the leap day is the last of its year (H. Hinnant's civil-day algorithm).
int DayFromDate(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    // Integer division rounds toward zero, so negative years are shifted first: y = -1 gives era
    // -1, not 0, and yearOfEra stays within 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01, y is 1969, era 4, dayOfYear 306 and dayOfEra 135080; 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::string DateText(int dayNumber) {
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Taking out the leap days first keeps the era's last day in its last year: 146096 - 100 + 4 -
    // 1 = 145999, and 145999 / 365 is 399.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    const int year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<int> ParseDateText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            // The -1 falls below every lower limit checked afterwards, so a non-digit rejects the
            // text.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // The month is checked before DaysInMonth uses it as an index.
    if (year < 2000 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return DayFromDate(year, month, day);
}

int LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DayFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace wx
