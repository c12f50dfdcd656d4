#pragma once

#include "engine/math/Rounding.h"

#include <cstdint>
#include <limits>

namespace wx {

/// A coin balance changed by `change`, held to 0 … INT_MAX instead of wrapping round (a huge
/// score or multiplier reward must not turn a rich player poor, and no price takes a balance
/// below nothing).
constexpr int AddCoins(int balance, int64_t change) {
    constexpr int64_t kReach = int64_t{1} << 40;  // beyond any int balance; keeps the sum exact
    const int64_t sum = int64_t{balance} + (change > kReach ? kReach : change < -kReach ? -kReach : change);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < 0) return 0;
    return static_cast<int>(sum);
}

/// Coins a watched multiplier video pays: the nearest whole number to price × multiplier, halves
/// to even.
inline int MultiplierReward(float totalPrice, int multiplier) {
    return RoundHalfEven(totalPrice * static_cast<float>(multiplier));
}

}  // namespace wx
