#pragma once
// Calendar days as whole numbers: days since 1970-01-01 (that day is 0), so a later day is a larger
// number and the day after is one more, whatever the month.

#include <optional>
#include <string>
#include <string_view>

namespace wx {

/// The day number of a date of the Gregorian calendar (month 1 … 12, day 1 … 31).
int DayFromDate(int year, int month, int day);
/// "YYYY-MM-DD" of a day number.
std::string DateText(int dayNumber);
/// The day of exactly "YYYY-MM-DD" (years 2000 … 9999, a real day of its month); nothing otherwise.
std::optional<int> ParseDateText(std::string_view text);
/// Today by the device's clock, in its own time zone.
int LocalToday();

}  // namespace wx
