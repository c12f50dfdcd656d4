/*
 * Works out a daily claim in two separate steps: DailyClaimDay turns the saved streak and day
 * numbers into a streak day, and DailyPayoutFor turns that day into coins or an item, with the
 * caller left to record the result.
 */
#include "game/progression/DailyReward.h"

#include "game/core/GameSettings.h"

#include <array>

namespace wx {

namespace {

// Days one to six grow with the income of the early levels; the seventh without an item to give
// pays more than any of them.
constexpr std::array<int, kDailyStreakDays> kDailyCoins{100, 150, 200, 300, 400, 500, 800};

template <class Item>
void ConsiderCheapest(const std::vector<Item>& items, ItemTypes type, int levelNumber,
                      std::optional<ItemOffer>& best, int& bestPrice) {
    // The best offer carries over between calls, so catalogues compete; on equal prices the
    // earlier find stays.
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // An item with level limit 5 first qualifies at level 6.
        if (item.unlocked || item.price <= 0 || item.levelLimit >= levelNumber) continue;
        if (best && item.price >= bestPrice) continue;
        best = ItemOffer{type, false, static_cast<int>(i), 0, 0};
        bestPrice = item.price;
    }
}

}  // namespace

std::optional<int> DailyClaimDay(int streak, int lastClaim, int today) {
    if (lastClaim <= 0) return 1;
    if (today <= lastClaim) return std::nullopt;
    // With streak 3 claimed on day 100, day 101 pays day 4 and day 102 pays day 1.
    if (today > lastClaim + 1 || streak <= 0 || streak >= kDailyStreakDays) return 1;
    return streak + 1;
}

DailyPayout DailyPayoutFor(int day, const GameSettings& settings, int levelNumber) {
    const int index = day < 1 ? 0 : day > kDailyStreakDays ? kDailyStreakDays - 1 : day - 1;
    DailyPayout payout;
    if (day >= kDailyStreakDays) {
        int price = 0;
        ConsiderCheapest(settings.candleItems, ItemTypes::CandleMesh, levelNumber, payout.item, price);
        ConsiderCheapest(settings.glitterItems, ItemTypes::Glitter, levelNumber, payout.item, price);
        if (payout.item) return payout;
    }
    payout.coins = kDailyCoins[static_cast<size_t>(index)];
    return payout;
}

}  // namespace wx
