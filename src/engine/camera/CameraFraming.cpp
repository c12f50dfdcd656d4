/*
 * Solves for the camera position that puts a target at a chosen screen point, then eases towards
 * it, keeping its position and velocity between calls for the damping.
 */
#include "engine/camera/CameraFraming.h"

#include "engine/math/Smoothing.h"

#include <cmath>

namespace wx {

glm::vec3 CameraFraming::FramedPosition(const glm::vec3& target, const glm::quat& rotation, float fovY,
                                        float aspect) const {
    // The target's offset in view space is what screen-to-world would give for the wanted pixel.
    const float halfHeight = std::tan(glm::radians(fovY) * 0.5f) * cameraDistance;
    // With fovY 90 and cameraDistance 10, halfHeight is 10, so screenX 0.75 at aspect 2 gives a
    // view x of 0.5 * 10 * 2 = 10.
    const glm::vec3 view{(screenX * 2.0f - 1.0f) * halfHeight * aspect, (screenY * 2.0f - 1.0f) * halfHeight,
                         cameraDistance};
    return target - rotation * view;
}

glm::vec3 CameraFraming::Place(const glm::vec3& target, const glm::quat& rotation, float fovY, float aspect,
                               float dt, bool snap) {
    const glm::vec3 wanted = FramedPosition(target, rotation, fovY, aspect);
    if (snap || damping <= 0.0f) {
        _position = wanted;
        // Speed left from before a snap would carry into the next damped move.
        _velocity = glm::vec3(0.0f);
    } else {
        _position = SmoothDamp(_position, wanted, _velocity, damping, kUnlimitedSpeed, dt);
    }
    return _position;
}

}  // namespace wx
