#pragma once

#include <cstdint>

namespace wx {

/// Easing curves: the shape of a tween's progress. In and out name where the curve is slow.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count  ///< number of curves, not a curve
};

/// Eased progress for progress t in [0, 1]; 0 maps to 0 and 1 to 1. Back and elastic overshoot.
float EaseValue(Ease ease, float t);

}  // namespace wx
