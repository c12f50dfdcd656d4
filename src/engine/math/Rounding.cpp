/*
 * Rounds doubles to int by two rules, both ending in Saturate so that no out-of-range value
 * reaches the cast.
 */
#include "engine/math/Rounding.h"

#include <cmath>
#include <limits>

namespace wx {

namespace {
// NaN is tested first because it fails both range comparisons and would reach the cast, which is
// undefined for it.
int Saturate(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}
}  // namespace

int RoundHalfEven(double value) {
    if (!std::isfinite(value)) return Saturate(value);
    const double floor = std::floor(value);
    const double diff = value - floor;
    double r;
    // For -2.5 the floor is -3 and diff 0.5; -3 is odd, so the result is -2.
    if (diff > 0.5)
        r = floor + 1;
    else if (diff < 0.5)
        r = floor;
    else
        r = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
    return Saturate(r);
}

int TruncateTowardZero(double value) {
    return Saturate(std::trunc(value));
}

}  // namespace wx
