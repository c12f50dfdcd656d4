#include "engine/camera/GradientNoise.h"

#include <cmath>

namespace wx {

namespace {
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Slope at a lattice point, in −1 … 1.
float Gradient(int64_t cell, uint32_t seed) {
    const uint32_t h = Hash(static_cast<uint32_t>(cell) ^ Hash(seed + 0x9e3779b9U));
    return static_cast<float>(h) / 2147483648.0f - 1.0f;
}
}  // namespace

float GradientNoise(double x, uint32_t seed) {
    const double cell = std::floor(x);
    const float f = static_cast<float>(x - cell);
    const auto i = static_cast<int64_t>(cell);
    const float a = Gradient(i, seed) * f;
    const float b = Gradient(i + 1, seed) * (f - 1.0f);
    const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // The raw curve stays within ±0.5; doubling brings it to the documented range.
    return 2.0f * (a + (b - a) * fade);
}

}  // namespace wx
