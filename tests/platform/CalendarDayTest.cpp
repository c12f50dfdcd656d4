/*
 * Pins the conversion between YYYY-MM-DD text and whole day numbers, where 1970-01-01 is day 0.
 * Accepted texts are parsed and then written back, so ParseDateText and DateText have to stay
 * exact inverses.
 */
#include "platform/CalendarDay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx {
namespace {

TEST(CalendarDay, DatesReadOnlyInTheirExactFormAndOnRealDays) {
    struct Case {
        const char* text;
        int day;  // -1: refused
    };
    // The leap rule refuses 1900-02-29, as 1900 divides by 100 but not by 400. 1999-12-31 is a
    // real day, yet refused, while the day after it is accepted.
    for (const Case& c : std::vector<Case>{
             {"2000-01-01", 10957},
             {"2026-03-04", 20516},
             {"2024-02-29", 19782},
             {"9999-12-31", 2932896},
             {"2026-02-29", -1},
             {"1900-02-29", -1},
             {"2026-04-31", -1},
             {"2026-13-01", -1},
             {"2026-00-10", -1},
             {"2026-3-04", -1},
             {"2026-03-04 ", -1},
             {"2026/03/04", -1},
             {"+026-03-04", -1},
             {"1999-12-31", -1},
             {"", -1},
         }) {
        const auto day = ParseDateText(c.text);
        EXPECT_EQ(day.value_or(-1), c.day) << c.text;
        if (day) {
            EXPECT_EQ(DateText(*day), c.text);
        }
    }
}

TEST(CalendarDay, TheDayAfterIsOneMoreAcrossMonthsYearsAndLeapDays) {
    for (const auto& [before, after] : std::vector<std::pair<const char*, const char*>>{
             {"2026-01-31", "2026-02-01"},
             {"2026-02-28", "2026-03-01"},
             {"2024-02-28", "2024-02-29"},
             {"2024-02-29", "2024-03-01"},
             {"2025-12-31", "2026-01-01"},
             {"2000-02-29", "2000-03-01"},
         })
        EXPECT_EQ(*ParseDateText(after) - *ParseDateText(before), 1) << before;
    // DayFromDate reaches back to 1970 from plain numbers, though the text form of a day as late
    // as 1999 is refused.
    EXPECT_EQ(DayFromDate(1970, 1, 1), 0);
    EXPECT_GT(LocalToday(), *ParseDateText("2020-01-01"));
}

}  // namespace
}  // namespace wx
