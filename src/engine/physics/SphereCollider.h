#pragma once

#include "engine/physics/Collider.h"

namespace wx {

/// A sphere; the radius scales with the largest axis scale of the object.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    WorldShape ComputeWorldShape() const override;
    std::array<float, 7> ShapeParameters() const override {
        return {center.x, center.y, center.z, radius, 0, 0, 0};
    }
};

}  // namespace wx
