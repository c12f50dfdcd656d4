#include "engine/math/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace wx {

namespace {
float Decay(float omega, float dt) {
    const float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

template <class V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed,
                   float dt) {
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float e = Decay(omega, dt);
    V change = current - target;
    const float maxChange = maxSpeed * t;
    const float len = glm::length(change);
    if (std::isfinite(maxChange) && len > maxChange && len > 0) change *= maxChange / len;
    const V limitedTarget = current - change;
    const V temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    V result = limitedTarget + (change + temp) * e;
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        velocity = V(0.0f);
    }
    return result;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float e = Decay(omega, dt);
    const float maxChange = maxSpeed * t;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = limitedTarget + (change + temp) * e;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec2 SmoothDamp(const glm::vec2& c, const glm::vec2& t, glm::vec2& v, float T, float M, float dt) {
    return SmoothDampVector(c, t, v, T, M, dt);
}

glm::vec3 SmoothDamp(const glm::vec3& c, const glm::vec3& t, glm::vec3& v, float T, float M, float dt) {
    return SmoothDampVector(c, t, v, T, M, dt);
}

}  // namespace wx
