#pragma once
// The daily reward: once a local calendar day, a seven-day streak of growing rewards, coins on the
// first six days and an item on the seventh. A missed day starts the streak again; a clock that
// reads the day of the last claim or earlier pays nothing, so turning it back never pays twice.

#include "game/core/ItemOffer.h"

#include <optional>

namespace wx {

struct GameSettings;

inline constexpr int kDailyStreakDays = 7;

/// The day of the streak (1 … 7) a claim on `today` pays, from the save's streak and the day of its
/// last claim (0: never); nothing when today's reward is claimed or the clock is behind the last claim.
std::optional<int> DailyClaimDay(int streak, int lastClaim, int today);

/// What a day of the streak pays: coins, or an item (with no coins) on the seventh day.
struct DailyPayout {
    int coins = 0;
    std::optional<ItemOffer> item;
};

/// The seventh day's item is the cheapest one the shop sells for coins now (not owned, its offer
/// over); when there is none the day pays coins instead.
DailyPayout DailyPayoutFor(int day, const GameSettings& settings, int levelNumber);

}  // namespace wx
