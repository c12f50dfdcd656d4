/*
 * Halves the scaled size into extents along the frame's axes; abs keeps them non-negative for
 * negative sizes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace wx {

WorldShape BoxCollider::ComputeWorldShape() const {
    const ShapeFrame f = ShapeFrame::FromTransform(GetTransform());
    return WorldShape::Box(f.Point(center), f.axis, glm::abs(size * f.scale) * 0.5f);
}

}  // namespace wx
