#pragma once
// A picture's smaller mip levels, made on the CPU: the software renderers we run on take far
// longer to make them than this does.

#include <cstdint>
#include <vector>

namespace wx {

/// The next mip level of an RGBA picture: half the size, rounded down but at least 1, each pixel
/// the rounded mean of the (up to) 2×2 pixels it covers. `out` is resized to fit.
void HalveRgba(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out);

}  // namespace wx
