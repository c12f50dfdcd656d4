#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wx {

/// Where a camera is, where it looks and how wide it sees: what virtual cameras produce and the
/// brain writes into the rendering camera.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fov = 60.0f;  ///< vertical field of view, degrees
};

/// The pose weight of the way from a to b (0: a, 1: b); rotation along the shorter arc.
CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float weight);

}  // namespace wx
