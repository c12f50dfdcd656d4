#pragma once
// An orbit of the raising camera: this object carries virtual camera 1 and spins about world Y
// while that camera keeps its target framed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenRef.h"

namespace wx {

class Camera;
class VirtualCameraHandler;

class CameraRevolver : public Component {
public:
    float revolvingPeriod = 6.0f;  ///< seconds for one full orbit
    Ref<VirtualCameraHandler> cameraHandler;

    /// Starts from the rendering camera's orientation, makes camera 1 live and orbits endlessly.
    void StartRevolvingAroundPlayer();
    /// Ends the orbit where it stands and makes the running camera live again.
    void StopRevolving();
    bool IsRevolving() const { return _rotationTween.IsRunning(); }

protected:
    void OnCreate() override;

private:
    Ref<Camera> _mainCamera;
    TweenRef _rotationTween;
};

}  // namespace wx
