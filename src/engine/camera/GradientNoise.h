#pragma once

#include <cstdint>

namespace wx {

/// Smooth one-dimensional gradient noise in about −1 … 1: zero at whole x, continuous in value and
/// slope, the same for the same (x, seed) on every platform.
float GradientNoise(double x, uint32_t seed);

}  // namespace wx
