#pragma once
// Critically damped smoothing toward a moving target: the glide of the character, the lag of every
// chain candle and the camera's follow. The caller keeps the velocity between steps.

#include <glm/glm.hpp>

#include <limits>

namespace wx {

constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();

/// One step from current toward target; velocity is read and updated. Never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
/// The same on both components at once; the change is limited by length and the overshoot test
/// uses the dot product.
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float dt);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt);

}  // namespace wx
