#pragma once
// Pulls the running camera back as the candle chain grows: the chain's furthest candle distance
// maps through a curve to a camera distance of the running camera's framing, approached by damped
// smoothing every frame until it is within 0.01, where it snaps.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace wx {

struct GameSettings;
class MovementCamera;
class CameraFraming;

class CameraDistanceController : public Component {
public:
    Ref<MovementCamera> movementCamera;    ///< its virtual camera's framing is adjusted
    GameSettings* gameSettings = nullptr;  ///< cameraScreenY, cameraDistanceAdjustDuration
    /// Furthest candle distance (world units) → camera distance (world units).
    std::function<float(float)> scaleVsDistanceCurve = [](float d) { return 11.0f + 0.55f * d; };

    /// Starts approaching the camera distance for the chain's furthest candle.
    void AdjustCameraDistanceByFurthestCandleDistance(float furthestCandleDistance);
    float CameraDistanceTarget() const { return _cameraDistanceTarget; }
    bool IsLerping() const { return _cameraDistanceLerping; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<CameraFraming> _movementFraming;
    float _cameraDistanceTarget = 0.0f;
    bool _cameraDistanceLerping = false;
    float _cameraDistanceAdjustVelocity = 0.0f;
    float _screenY = 0.0f;
    bool _screenYChanged = false;
};

}  // namespace wx
