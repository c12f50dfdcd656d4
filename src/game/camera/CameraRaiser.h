#pragma once
// The level end's cameras: the raising camera that climbs with the money tower and the one that
// shows the standing high score. Its own object is the point the raising camera frames.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wx {

class VirtualCameraHandler;

class CameraRaiser : public Component {
public:
    Ref<VirtualCameraHandler> cameraHandler;

    /// Virtual camera 1 becomes the live one.
    void SwitchToRaisingCamera();
    /// Virtual camera 2 becomes the live one.
    void SwitchToHighScoreCamera();
    /// Moves this object up by `cameraRaiseAmount` world units (in its parent's space) over
    /// `cameraRaiseDuration` seconds, linearly.
    void RaiseCamera(float cameraRaiseAmount, float cameraRaiseDuration);
};

}  // namespace wx
