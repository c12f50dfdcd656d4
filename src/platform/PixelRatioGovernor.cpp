/*
 * Averages early frame times and lowers a limit when the mean is long.
 */
#include "platform/PixelRatioGovernor.h"

#include <algorithm>

namespace wx {

void PixelRatioGovernor::SetDeviceRatio(double deviceRatio) {
    _device = deviceRatio > 0 ? deviceRatio : 1.0;
}

double PixelRatioGovernor::Ratio() const {
    // A device ratio below 1 is used as it is.
    return std::max(std::min(_device, _limit), std::min(_device, kMinRatio));
}

bool PixelRatioGovernor::FrameTook(double seconds) {
    if (seconds > 0) _elapsed += seconds;
    if (_elapsed > kSettleSeconds) return false;
    const auto mean = _window.Add(seconds);
    if (!mean || *mean <= kLongFrame) return false;
    const double before = Ratio();
    // Stepping from the ratio in effect makes the first step count: 1.5 drops to 1.25.
    _limit = std::max(kMinRatio, std::min(_limit, before) - kStep);
    return Ratio() != before;
}

}  // namespace wx
