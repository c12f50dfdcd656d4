#pragma once

#include "engine/physics/Collider.h"

namespace wx {

/// A box of `size` around `center`, both in the object's local space (scaled with it).
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    WorldShape ComputeWorldShape() const override;
    /// The same shape written over `out`: the physics world remakes the boxes of every moving
    /// collider each step, in place.
    void WriteWorldShape(WorldShape& out) const {
        const ShapeFrame f = ShapeFrame::FromTransform(Object().GetTransform());
        out.SetBox(f.Point(center), f.axis, glm::abs(size * f.scale) * 0.5f);
    }
    std::array<float, 7> ShapeParameters() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f};
    }
};

}  // namespace wx
