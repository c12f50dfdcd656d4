/*
 * Builds the world sphere from the transform: radius -0.5 with scales (1, 3, 2) gives 0.5 * 3 =
 * 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace wx {

WorldShape SphereCollider::ComputeWorldShape() const {
    const ShapeFrame f = ShapeFrame::FromTransform(GetTransform());
    return WorldShape::Sphere(f.Point(center),
                              std::abs(radius) * std::max({f.scale.x, f.scale.y, f.scale.z}));
}

}  // namespace wx
