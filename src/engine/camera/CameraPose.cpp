/*
 * Mixes two poses part by part, renormalising the rotation so that rounding cannot leave it off
 * unit length.
 */
#include "engine/camera/CameraPose.h"

namespace wx {

CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float weight) {
    CameraPose out;
    out.position = glm::mix(a.position, b.position, weight);
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, weight));
    out.fov = a.fov + (b.fov - a.fov) * weight;
    return out;
}

}  // namespace wx
