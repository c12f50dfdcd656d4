#pragma once

#include "engine/physics/Collider.h"

namespace wx {

/// A box of `size` around `center`, both in the object's local space (scaled with it).
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    WorldShape ComputeWorldShape() const override;
    std::array<float, 7> ShapeParameters() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f};
    }
};

}  // namespace wx
