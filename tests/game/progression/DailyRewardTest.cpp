/*
 * Checks the daily reward in its two steps. DailyClaimDay turns the stored streak, the last claim
 * day and today into the streak day to pay, or nothing; DailyPayoutFor turns a streak day into
 * coins or an item. Both work on plain values, without a scene or a save file.
 */
#include "game/progression/DailyReward.h"

#include "game/core/GameSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace wx {
namespace {

constexpr int kToday = 20516;

TEST(DailyReward, TheStreakGrowsDayByDayAndNeverPaysTwice) {
    struct Case {
        const char* what;
        int streak, lastClaim, today;
        int day;  // the streak day the claim pays; 0: none
    };
    // Days are plain counts, so yesterday is kToday - 1. Only a claim made exactly then continues
    // the streak: 1 leads to 2, while 7 wraps to 1. A last claim on or after today pays nothing,
    // so turning the clock back gains nothing.
    for (const Case& c : std::vector<Case>{
             {"never claimed", 0, 0, kToday, 1},
             {"the next day", 1, kToday - 1, kToday, 2},
             {"the seventh day", 6, kToday - 1, kToday, 7},
             {"after the seventh, a new streak", 7, kToday - 1, kToday, 1},
             {"a missed day", 4, kToday - 2, kToday, 1},
             {"claimed today already", 3, kToday, kToday, 0},
             {"a clock turned back", 3, kToday, kToday - 5, 0},
             {"a clock turned back by a day", 3, kToday, kToday - 1, 0},
             {"a streak the save never held", 0, kToday - 1, kToday, 1},
         })
        EXPECT_EQ(DailyClaimDay(c.streak, c.lastClaim, c.today).value_or(0), c.day) << c.what;
}

TEST(DailyReward, CoinsGrowAndTheSeventhDayGivesTheCheapestItemOnSale) {
    GameSettings s;
    // Candle 1 is owned, 2 is still to be offered at level 30, 3 and glitter 1 are on sale.
    s.candleItems = {{true, 0, "", "", "", 0},
                     {true, 3, "", "", "", 400},
                     {false, 30, "", "", "", 300},
                     {false, 7, "", "", "", 700}};
    s.glitterItems = {{true, 0, "", "", 0}, {false, 5, "", "", 600}};
    int before = 0;
    for (int day = 1; day < kDailyStreakDays; ++day) {
        const DailyPayout payout = DailyPayoutFor(day, s, 20);
        EXPECT_FALSE(payout.item) << day;
        EXPECT_GT(payout.coins, before) << day;
        before = payout.coins;
    }
    // At level 20, glitter 1 at 600 wins over candle 3 at 700. Candle 2 costs only 300 but is
    // passed over.
    const DailyPayout item = DailyPayoutFor(7, s, 20);
    ASSERT_TRUE(item.item);
    EXPECT_EQ(item.item->unlockType, ItemTypes::Glitter);
    EXPECT_EQ(item.item->unlockIndex, 1);
    EXPECT_EQ(item.coins, 0);
    // With nothing on sale the seventh day pays coins, more than any other day.
    s.glitterItems[1].unlocked = s.candleItems[3].unlocked = true;
    const DailyPayout coins = DailyPayoutFor(7, s, 20);
    EXPECT_FALSE(coins.item);
    EXPECT_GT(coins.coins, before);
}

}  // namespace
}  // namespace wx
