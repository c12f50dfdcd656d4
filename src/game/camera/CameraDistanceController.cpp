/*
 * Turns a candle distance into a target camera distance, then eases the framing toward it over the
 * following updates. OnStart finds the framing that OnUpdate writes to; a target set before then
 * stays pending, since the lerping flag is cleared only on arrival.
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
    VirtualCamera* camera = movementCamera ? movementCamera->GetVirtualCamera() : nullptr;
    _movementFraming = camera ? camera->GetComponent<CameraFraming>() : nullptr;
    if (_movementFraming && _screenYChanged) _movementFraming->screenY = _screenY;
}

void CameraDistanceController::AdjustCameraDistanceByFurthestCandleDistance(float furthestCandleDistance) {
    if (!scaleVsDistanceCurve) return;
    // The default curve turns a candle distance of 10 into 11 + 5.5 = 16.5.
    _cameraDistanceTarget = scaleVsDistanceCurve(furthestCandleDistance);
    // A call during an approach only swaps the target; the velocity carries over, so the motion
    // does not restart from rest.
    _cameraDistanceLerping = true;
}

void CameraDistanceController::OnUpdate() {
    if (!_cameraDistanceLerping || !_movementFraming) return;
    const float d = _movementFraming->cameraDistance;
    if (std::abs(d - _cameraDistanceTarget) > 0.01f) {
        const float smoothTime = gameSettings ? gameSettings->cameraDistanceAdjustDuration : 0.0f;
        _movementFraming->cameraDistance =
            SmoothDamp(d, _cameraDistanceTarget, _cameraDistanceAdjustVelocity, smoothTime, kUnlimitedSpeed,
                       static_cast<float>(GetEngine().GetTime().deltaTime));
    } else {
        // Damping only nears the target, so the last 0.01 is closed in one step and later updates
        // return early.
        _movementFraming->cameraDistance = _cameraDistanceTarget;
        _cameraDistanceLerping = false;
    }
}

}  // namespace wx
