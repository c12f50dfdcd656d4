#pragma once
// Pulls the running camera back as the candle chain grows: the chain's furthest candle distance
// maps through a curve to a camera distance, approached by damped smoothing every frame.

#include "engine/core/Component.h"

#include <functional>

namespace wx {

struct GameSettings;

class CameraDistanceController : public Component {
public:
    GameSettings* gameSettings = nullptr;  ///< cameraDistanceAdjustDuration
    /// Furthest candle distance → camera distance.
    std::function<float(float)> scaleVsDistanceCurve = [](float d) { return 11.0f + 0.55f * d; };
    /// The distance the running camera keeps from its track point; the camera reads it.
    float cameraDistance = 11.0f;

    void AdjustCameraDistanceByFurthestCandleDistance(float furthestCandleDistance);
    float Target() const { return _cameraDistanceTarget; }
    bool Lerping() const { return _cameraDistanceLerping; }

protected:
    void OnUpdate() override;

private:
    float _cameraDistanceTarget = 0;
    bool _cameraDistanceLerping = false;
    float _cameraDistanceAdjustVelocity = 0;
};

}  // namespace wx
