#include "platform/PixelRatioGovernor.h"

#include <algorithm>

namespace wx {

void PixelRatioGovernor::SetDeviceRatio(double deviceRatio) {
    _device = deviceRatio > 0 ? deviceRatio : 1.0;
}

double PixelRatioGovernor::Ratio() const {
    return std::max(std::min(_device, _limit), std::min(_device, kMinRatio));
}

bool PixelRatioGovernor::FrameTook(double seconds) {
    _sum += seconds;
    if (++_count < kWindow) return false;
    const double mean = _sum / _count;
    _sum = 0;
    _count = 0;
    if (mean <= kLongFrame) return false;
    const double before = Ratio();
    _limit = std::max(kMinRatio, std::min(_limit, before) - kStep);
    return Ratio() != before;
}

}  // namespace wx
