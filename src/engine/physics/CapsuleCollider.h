#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>

namespace wx {

/// A capsule along a local axis: `height` is the full length tip to tip (at least 2 * radius);
/// the radius scales with the larger of the two other axis scales.
class CapsuleCollider : public Collider {
public:
    enum class Axis : uint8_t { X = 0, Y = 1, Z = 2 };
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;
    WorldShape ComputeWorldShape() const override;
    std::array<float, 7> ShapeParameters() const override {
        return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0};
    }
};

}  // namespace wx
