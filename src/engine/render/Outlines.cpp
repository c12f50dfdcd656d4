#include "engine/render/Outlines.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace wx::Outlines {

std::vector<glm::vec2> RegularPolygon(int sides, float radius) {
    std::vector<glm::vec2> out;
    sides = std::max(3, sides);
    for (int i = 0; i < sides; ++i) {
        const float a =
            glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return out;
}

std::vector<glm::vec2> Star(int points, float outerRadius, float innerRadius) {
    std::vector<glm::vec2> out;
    points = std::max(2, points);
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        out.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return out;
}

std::vector<glm::vec2> Heart(float size, int segments) {
    // The classic parametric heart: x = 16 sin³t, y = 13 cos t − 5 cos 2t − 2 cos 3t − cos 4t.
    std::vector<glm::vec2> out;
    segments = std::max(8, segments);
    const float scale = size / 33.0f;
    for (int i = 0; i < segments; ++i) {
        const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        out.emplace_back(x * scale, (y + 2.5f) * scale);
    }
    // t runs clockwise from the top dip (x grows with sin t going right first); make it counter-clockwise.
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace wx::Outlines
