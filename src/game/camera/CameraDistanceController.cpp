#include "game/camera/CameraDistanceController.h"

#include "engine/core/Engine.h"
#include "engine/math/Smoothing.h"
#include "game/persistence/GameSettings.h"

#include <cmath>

namespace wx {

void CameraDistanceController::AdjustCameraDistanceByFurthestCandleDistance(float furthestCandleDistance) {
    _cameraDistanceTarget = scaleVsDistanceCurve ? scaleVsDistanceCurve(furthestCandleDistance) : cameraDistance;
    _cameraDistanceLerping = true;
}

void CameraDistanceController::OnUpdate() {
    if (!_cameraDistanceLerping) return;
    if (std::abs(cameraDistance - _cameraDistanceTarget) > 0.01f) {
        const float duration = gameSettings ? gameSettings->cameraDistanceAdjustDuration : 0.5f;
        cameraDistance = SmoothDamp(cameraDistance, _cameraDistanceTarget, _cameraDistanceAdjustVelocity, duration,
                                    kUnlimitedSpeed, static_cast<float>(GetEngine().GetTime().deltaTime));
    } else {
        cameraDistance = _cameraDistanceTarget;
        _cameraDistanceLerping = false;
    }
}

}  // namespace wx
