#pragma once
// The game's Euler angles: degrees, z about Z, then x about X, then y about Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wx {

/// Rotation from Euler angles in degrees: z about Z, then x about X, then y about Y.
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees (x, y, z) of a rotation, each in [0, 360), inverse of EulerToQuat.
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace wx
