#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace wx {

/// Shake of a VirtualCamera: smooth noise on its position (in the camera's own axes) and rotation,
/// driven by game time, so it stands still while the game is paused and repeats run for run.
class CameraNoise : public Component {
public:
    float amplitudeGain = 1.0f;  ///< scales the whole shake; 0 leaves the pose untouched
    float frequencyGain = 1.0f;  ///< scales how fast the shake runs
    glm::vec3 positionAmplitude{0.12f, 0.12f, 0.05f};  ///< world units at gain 1, camera axes
    glm::vec3 rotationAmplitude{0.6f, 0.6f, 0.8f};     ///< Euler degrees at gain 1
    float frequency = 6.0f;                            ///< noise cells per second at gain 1
    uint32_t seed = 1;                                 ///< different seeds shake differently

private:
    friend class VirtualCamera;
    /// Advances the noise by dt scaled seconds and shakes the pose.
    void Apply(CameraPose& pose, float dt);
    float Channel(uint32_t channel) const;

    // Accumulated phase rather than time × gain, so a change of frequencyGain never jumps.
    double _phase = 0.0;
};

}  // namespace wx
