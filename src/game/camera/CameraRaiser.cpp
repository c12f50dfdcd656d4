#include "game/camera/CameraRaiser.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/VirtualCameraHandler.h"

namespace wx {

void CameraRaiser::SwitchToRaisingCamera() {
    if (cameraHandler) cameraHandler->ChangeCameraTo(1);
}

void CameraRaiser::SwitchToHighScoreCamera() {
    if (cameraHandler) cameraHandler->ChangeCameraTo(2);
}

void CameraRaiser::RaiseCamera(float cameraRaiseAmount, float cameraRaiseDuration) {
    // Local space: the raiser rides on the money tower, which moves in world space meanwhile.
    Transform& t = GetTransform();
    GetEngine()
        .Tweens()
        .MoveAxis(t, 1, t.localPosition.y + cameraRaiseAmount, cameraRaiseDuration, Space::Local)
        .SetEase(Ease::Linear);
}

}  // namespace wx
