#pragma once

#include <glm/glm.hpp>

namespace wx {

/// Axis-aligned box; empty until the first point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void Encapsulate(const glm::vec3& p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    /// Bounds of this box after `m` (all eight corners transformed).
    Bounds Transformed(const glm::mat4& m) const {
        Bounds out;
        if (empty) return out;
        for (int i = 0; i < 8; ++i) {
            glm::vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
            out.Encapsulate(glm::vec3(m * glm::vec4(c, 1.0f)));
        }
        return out;
    }
};

}  // namespace wx
