/*
 * Keeps the view on a point ahead of the target. Snap and OnLateUpdate both work out a sideways
 * position in _x, at once or smoothed, and pass it to Place, which sets the whole pose. Only x is
 * smoothed; z follows the target directly.
 */
#include "game/content/RunCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Smoothing.h"
#include "engine/render/CameraProjection.h"
#include "game/camera/CameraDistanceController.h"

#include <cmath>

namespace wx {

void RunCamera::Snap() {
    if (!target) return;
    _x = target->Position().x * xFollow;
    // Clears the speed left from earlier smoothing, which would otherwise carry the view past the
    // new position.
    _xVelocity = 0;
    Place(_x);
}

void RunCamera::OnLateUpdate() {
    if (!target) return;
    _x = SmoothDamp(_x, target->Position().x * xFollow, _xVelocity, xSmoothTime, kUnlimitedSpeed,
                    static_cast<float>(GetEngine().GetTime().deltaTime));
    Place(_x);
}

// Reads target without a check, so callers test it first.
void RunCamera::Place(float x) {
    const glm::vec3 p = target->Position();
    const float d = distance ? distance->cameraDistance : 11.0f;
    const float pitch = glm::radians(pitchDegrees);
    const glm::vec3 focus{x, 0.0f, p.z + lookAhead};
    CameraProjection look;
    // Pitch 38 and distance 11 put the camera about 6.8 above the focus and 8.7 behind it.
    look.LookAt(focus + glm::vec3(0, d * std::sin(pitch), -d * std::cos(pitch)), focus);
    GetTransform().SetPosition(look.position);
    GetTransform().SetRotation(look.rotation);
}

}  // namespace wx
