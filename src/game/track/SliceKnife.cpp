/*
 * Converts the blade's local origin and direction into world space.
 */
#include "game/track/SliceKnife.h"

#include "engine/core/Transform.h"

namespace wx {

glm::vec3 SliceKnife::WorldOrigin() const {
    return GetTransform().TransformPoint(bladeOrigin);
}

glm::vec3 SliceKnife::WorldDirection() const {
    // A zero-length direction falls back to the local x axis instead of being divided by zero.
    const float len = glm::length(bladeDirection);
    return GetTransform().Rotation() * (len > 0 ? bladeDirection / len : glm::vec3(1, 0, 0));
}

}  // namespace wx
