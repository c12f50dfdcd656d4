#pragma once
// The mean frame time over a stretch of elapsed time, for the governors that trade picture for
// speed: deciding on time rather than on a count of frames means a slow device (a software
// rasteriser at five frames a second) is helped within a second or two, not after a minute.

#include <optional>

namespace wx {

class FrameTimeWindow {
public:
    /// Seconds of frames averaged before a decision.
    static constexpr double kSpan = 0.5;
    /// A frame longer than this is a hitch (a level loading, the tab coming back), not the
    /// device's pace, and is left out.
    static constexpr double kHitch = 0.25;

    /// One frame took `seconds`; once the frames since the last mean span kSpan, returns their
    /// mean and starts a new stretch.
    std::optional<double> Add(double seconds) {
        if (!(seconds > 0) || seconds > kHitch) return std::nullopt;
        _sum += seconds;
        ++_count;
        if (_sum < kSpan) return std::nullopt;
        const double mean = _sum / _count;
        _sum = 0;
        _count = 0;
        return mean;
    }

private:
    double _sum = 0;
    int _count = 0;
};

}  // namespace wx
