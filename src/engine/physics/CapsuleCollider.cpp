/*
 * Turns the local capsule into a world core segment plus radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace wx {

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const ShapeFrame f = ShapeFrame::FromTransform(GetTransform());
    const int d = static_cast<int>(direction);
    const float r = std::abs(radius) * std::max(f.scale[(d + 1) % 3], f.scale[(d + 2) % 3]);
    // The height includes both caps: height 2 and radius 0.5 leave a half core of 0.5, and a too
    // short capsule becomes a sphere.
    const float halfCore = std::max(0.0f, std::abs(height) * 0.5f * f.scale[d] - r);
    const glm::vec3 c = f.Point(center);
    return WorldShape::Capsule(c - f.axis[d] * halfCore, c + f.axis[d] * halfCore, r);
}

}  // namespace wx
