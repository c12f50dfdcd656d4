#include "game/camera/CameraTrackPoint.h"

#include "engine/camera/CameraFraming.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Smoothing.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace wx {

void CameraTrackPoint::OnStart() {
    // The camera frames this point, which moves in the physics step: drawn between steps as the
    // bodies are, the camera moves with it.
    GetEngine().Motion().Track(Object());
    if (Camera* camera = Camera::Main(GetScene()))
        GetEngine().Motion().SetCameraAnchor(&camera->Object(), &Object());
    if (Transform* target = player.Get()) {
        _followTarget = target;
        _firstDistance = GetTransform().Position() - target->Position();
    }
}

void CameraTrackPoint::OnFixedUpdate() {
    const Transform* target = _followTarget.Get();
    if (!target) return;
    const glm::vec3 c = GetTransform().Position();
    const glm::vec3 p = target->Position();
    const glm::vec3 wanted{p.x * cameraXSensitivity, c.y, p.z + _firstDistance.z};
    const glm::vec3 s = SmoothDamp(c, wanted, _cameraVelocity, cameraSmoothTime, kUnlimitedSpeed,
                                   static_cast<float>(GetEngine().GetTime().fixedDeltaTime));
    const float x = std::clamp(s.x, p.x - maxSideLag, p.x + maxSideLag);
    GetTransform().SetPosition({x, s.y, p.z + _firstDistance.z + Lead()});
}

float CameraTrackPoint::Lead() const {
    const CameraFraming* f = framing.Get();
    if (!f || frontOffset <= 0.0f) return _zOffset;
    // The pull-back's share eases in with the offset itself, so the start's framing is untouched.
    const float reached = _zOffset / frontOffset;
    return _zOffset +
           reached * leadPerCameraDistance * std::max(0.0f, f->cameraDistance - baseCameraDistance);
}

void CameraTrackPoint::GetCloser() {
    GetEngine()
        .Tweens()
        .To<float>([this] { return _zOffset; }, [this](const float& v) { _zOffset = v; }, frontOffset,
                   cameraOffsetReachDuration)
        .SetTarget(Object());
}

}  // namespace wx
