/*
 * Shrinks a picture by averaging 2×2 blocks per channel; `out` must not be the buffer behind
 * `pixels`, since it is resized before the source is read.
 */
#include "engine/render/MipLevels.h"

#include <algorithm>

namespace wx {

void HalveRgba(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const auto at = [&](int x, int y) {
        // Clamping matters when a side is 1 pixel long: the second sample then repeats the first.
        return pixels + (static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                         static_cast<size_t>(std::min(x, width - 1))) *
                            4;
    };
    uint8_t* o = out.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t *a = at(2 * x, 2 * y), *b = at(2 * x + 1, 2 * y), *c = at(2 * x, 2 * y + 1),
                          *d = at(2 * x + 1, 2 * y + 1);
            // Adding 2 rounds to nearest: 1, 2, 2 and 2 sum to 7 and give 2, not 1.
            for (int k = 0; k < 4; ++k) *o++ = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
}

}  // namespace wx
