/*
 * Returns the box by value through WriteWorldShape, so both routes give the same shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace wx {

WorldShape BoxCollider::ComputeWorldShape() const {
    WorldShape shape;
    WriteWorldShape(shape);
    return shape;
}

}  // namespace wx
