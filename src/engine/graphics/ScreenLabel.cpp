/*
 * The smaller ratio wins: 1080 × 2400 gives min(1, 1.25) = 1.
 */
#include "engine/graphics/ScreenLabel.h"

#include <algorithm>

namespace wx {

float ReferenceScale(float width, float height) {
    return std::min(width / 1080.0f, height / 1920.0f);
}

}  // namespace wx
