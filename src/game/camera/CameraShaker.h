#pragma once
// A short shake of one virtual camera on every CameraShake event: the noise starts at full
// intensity and fades linearly to nothing over `time` seconds of game time. A new shake restarts
// it at full strength.

#include "engine/core/Component.h"

#include <limits>

namespace wx {

class VirtualCamera;
class CameraNoise;

class CameraShaker : public Component {
public:
    // The camera that shakes and its noise: on this object, built with it.
    VirtualCamera* virtualCamera = nullptr;
    float intensity = 1.0f;  ///< noise amplitude gain at the start of a shake
    float time = 0.3f;       ///< seconds a shake lasts

    /// Restarts the shake at full intensity.
    void ShakeCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    CameraNoise* Noise();

    float _shakeTime = std::numeric_limits<float>::infinity();
    CameraNoise* cameraNoise = nullptr;
};

}  // namespace wx
