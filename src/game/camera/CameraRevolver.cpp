/*
 * Spins this object with one endless tween while the camera handler shows camera 1, and switches
 * back to camera 0 when the orbit stops.
 */
#include "game/camera/CameraRevolver.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/VirtualCameraHandler.h"

namespace wx {

void CameraRevolver::OnCreate() {
    _mainCamera = Camera::Main(GetScene());
}

void CameraRevolver::StartRevolvingAroundPlayer() {
    if (!_mainCamera) _mainCamera = Camera::Main(GetScene());
    Transform& t = GetTransform();
    if (Camera* camera = _mainCamera.Get()) t.SetRotation(camera->GetTransform().Rotation());
    if (cameraHandler) cameraHandler->ChangeCameraTo(1);
    // Killed first, or an earlier orbit's tween would turn the same transform too.
    _rotationTween.Kill();
    // The end angle builds on the rotation copied above, and a full turn ends where it began, so
    // restarts do not show.
    _rotationTween = GetEngine()
                         .Tweens()
                         .RotateEuler(t, t.EulerAngles() + glm::vec3(0.0f, 360.0f, 0.0f), revolvingPeriod)
                         .SetEase(Ease::Linear)
                         .SetLoops(kEndlessLoops, LoopType::Restart);
}

void CameraRevolver::StopRevolving() {
    if (_rotationTween.IsRunning()) _rotationTween.Kill(false);
    if (cameraHandler) cameraHandler->ChangeCameraTo(0);
}

}  // namespace wx
