/*
 * Eases the running camera's framing distance toward a target taken from the candle chain. OnStart
 * finds the framing through the movement camera and sets its screenY when there are settings.
 * AdjustCameraDistanceByFurthestCandleDistance only stores the target and raises the lerping flag;
 * OnUpdate then moves the distance frame by frame and clears the flag on arrival.
 */
#include "game/camera/CameraDistanceController.h"

#include "engine/camera/CameraFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/math/Smoothing.h"
#include "game/camera/MovementCamera.h"
#include "game/core/GameSettings.h"

#include <cmath>

namespace wx {

void CameraDistanceController::OnStart() {
    if (gameSettings) {
        _screenY = gameSettings->cameraScreenY;
        _screenYChanged = true;
    }
    MovementCamera* movement = movementCamera.Get();
    VirtualCamera* camera = movement ? movement->GetVirtualCamera() : nullptr;
    CameraFraming* framing = camera ? camera->GetComponent<CameraFraming>() : nullptr;
    _movementFraming = framing;
    if (framing && _screenYChanged) framing->screenY = _screenY;
}

void CameraDistanceController::AdjustCameraDistanceByFurthestCandleDistance(float furthestCandleDistance) {
    if (!scaleVsDistanceCurve) return;
    // The default curve turns 10 into 11 + 0.55 × 10 = 16.5. A call during an approach replaces
    // the target and leaves the velocity as it is.
    _cameraDistanceTarget = scaleVsDistanceCurve(furthestCandleDistance);
    _cameraDistanceLerping = true;
}

void CameraDistanceController::OnUpdate() {
    CameraFraming* framing = _movementFraming.Get();
    // With no framing the flag stays set, so the request waits instead of being dropped.
    if (!_cameraDistanceLerping || !framing) return;
    const float d = framing->cameraDistance;
    if (std::abs(d - _cameraDistanceTarget) > 0.01f) {
        const float smoothTime = gameSettings ? gameSettings->cameraDistanceAdjustDuration : 0.0f;
        framing->cameraDistance =
            SmoothDamp(d, _cameraDistanceTarget, _cameraDistanceAdjustVelocity, smoothTime, kUnlimitedSpeed,
                       static_cast<float>(GetEngine().GetTime().deltaTime));
    } else {
        framing->cameraDistance = _cameraDistanceTarget;
        _cameraDistanceLerping = false;
    }
}

}  // namespace wx
