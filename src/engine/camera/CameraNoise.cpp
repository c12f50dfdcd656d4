/*
 * Shakes a pose with smooth noise: each call advances one shared phase, which six channels sample
 * under different seeds, three for position and three for rotation.
 */
#include "engine/camera/CameraNoise.h"

#include "engine/camera/GradientNoise.h"
#include "engine/core/Transform.h"

namespace wx {

float CameraNoise::Channel(uint32_t channel) const {
    // Two octaves at an irrational ratio keep the shake from looking periodic.
    const uint32_t s = seed * 16U + channel * 2U;
    // Channels 0 to 5 use seed offsets 0 to 11, which stay inside the 16 set aside for each value
    // of seed.
    return 0.7f * GradientNoise(_phase, s) + 0.3f * GradientNoise(_phase * 2.37 + 0.5, s + 1U);
}

void CameraNoise::Apply(CameraPose& pose, float dt) {
    _phase += static_cast<double>(dt) * frequencyGain * frequency;
    if (amplitudeGain == 0.0f) return;
    glm::vec3 offset, angles;
    for (int i = 0; i < 3; ++i) {
        const auto c = static_cast<uint32_t>(i);
        offset[i] = positionAmplitude[i] * Channel(c);
        angles[i] = rotationAmplitude[i] * Channel(3U + c);
    }
    pose.position += pose.rotation * (offset * amplitudeGain);
    pose.rotation = glm::normalize(pose.rotation * EulerToQuat(angles * amplitudeGain));
}

}  // namespace wx
