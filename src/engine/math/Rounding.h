#pragma once
// Shown amounts round half to even (2.5 shows 2, 3.5 shows 4); scores truncate toward zero.

#include <cstdint>

namespace wx {

/// Nearest whole number, halves to the even neighbour; saturates at the int range, NaN gives 0.
int RoundHalfEven(double value);
/// Whole part toward zero (7.9 → 7, -7.9 → -7); saturates at the int range, NaN gives 0.
int TruncateTowardZero(double value);

}  // namespace wx
